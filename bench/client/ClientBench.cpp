// The whole client against its targets. Every measurement gets a process of its own: a launch and a peak of memory
// happen only once in each, and the graphics driver reads its settings only once.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include <fmt/core.h>
#include <malloc.h>
#include <sys/resource.h>

#include "battle/actors/BattleActor.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "bench/client/BenchGame.h"
#include "client/battle/BattleManager.h"
#include "client/modules/AllModuleDefines.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Quality.h"
#include "tests/support/ChildProcess.h"

namespace {

using Bench::BenchGame;
using Game::AllModuleDefines;
using Game::BattleManager;
using Platform::Quality;

constexpr double OWN_WORK_TARGET_MS = 2;
constexpr double DRAW_CALLS_TARGET = 150;
constexpr double FRAME_TARGET_MS = 1000.0 / 60;
constexpr double LAUNCH_TARGET_MS = 1000;
constexpr double PEAK_TARGET_MB = 300;
/// What the allocator's and the driver's caches make of no growth.
constexpr double GROWTH_TOLERANCE_MB = 0.5;

constexpr uint32_t DUEL = 2;
constexpr int FIGHTERS_PER_SIDE = 20;
/// Until the two sides have met and cast their first skills.
constexpr float APPROACH_SECONDS = 5;
constexpr int WARM_UP_FRAMES = 40;
constexpr int MEASURED_FRAMES = 200;

constexpr std::array<uint32_t, 3> LEVELS{3, 4, 5};
constexpr int HEROES_IN_A_LEVEL = 8;
constexpr int BATTLES = 20;
/// By then every level has been played, and the last battle is of the same level as this one.
constexpr int SETTLING_BATTLES = 5;
constexpr double MEGABYTE = 1e6;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Report(const std::string& name, double value, std::string_view unit, double limit) {
    fmt::print("{:<52}{:>8.2f} {:<3} at most {:<6.4g} {}\n", name, value, unit, limit,
               value <= limit ? "met" : "missed");
}

/// Nobody falls while it is measured, so every frame has all forty.
void StartCrowdedFight() {
    constexpr int32_t TOUGHNESS = 20;
    constexpr auto HP_MAX = Battle::BattleProperty::EName::HpMax;
    BenchGame::EnterAsGuest();
    BenchGame::StartBattle(DUEL, FIGHTERS_PER_SIDE);
    Battle::BattleScene& scene = *BattleManager::Scene();
    BenchGame::HurryUntil([&] { return !scene.Script->IsResting(); });
    for (const auto& player : scene.Players) {
        for (int32_t index = 0; index < FIGHTERS_PER_SIDE; ++index) {
            Battle::BattleActor& actor = player->GetFightingActor(index);
            actor.Property.Set(nullptr, actor.Uid, HP_MAX, actor.Property[HP_MAX] * TOUGHNESS);
        }
    }
    BenchGame::Hurry(APPROACH_SECONDS);
}

struct FrameCosts {
    double MeanMs = 0;
    int MostDrawCalls = 0;
};

FrameCosts MeasureFrames(int quality) {
    Quality::SetLevel(quality);
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        BenchGame::DrawFrame();
    }
    FrameCosts costs;
    const double start = NowMs();
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        BenchGame::DrawFrame();
        costs.MostDrawCalls = std::max(costs.MostDrawCalls, Platform::Graphics::Statistics().DrawCalls);
    }
    costs.MeanMs = (NowMs() - start) / MEASURED_FRAMES;
    return costs;
}

void MeasureLaunch(double startMs) {
    const BenchGame game;
    Report("launch to the login window", NowMs() - startMs, "ms", LAUNCH_TARGET_MS);
}

/// On a driver that takes every call and draws nothing.
void MeasureOwnWork(double) {
    setenv("GALLIUM_NOOP", "1", 1);
    // With a thread of its own that driver never frees a buffer, and its page faults would outweigh the whole game.
    setenv("GALLIUM_THREAD", "0", 1);
    const BenchGame game;
    StartCrowdedFight();
    const FrameCosts costs = MeasureFrames(static_cast<int>(Quality::Levels().size()) - 1);
    Report("40 actors: own work a frame, highest quality", costs.MeanMs, "ms", OWN_WORK_TARGET_MS);
    Report("40 actors: draw calls, highest quality", costs.MostDrawCalls, "", DRAW_CALLS_TARGET);
}

double PeakMegabytes() {
    constexpr double KIBIBYTE = 1024;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * KIBIBYTE / MEGABYTE;
}

/// Only the level that a machine without a graphics card starts on has to be smooth.
void MeasureFrameTimes(double) {
    const BenchGame game;
    const int startingLevel = Quality::Level();
    StartCrowdedFight();
    for (int level = 0; level < std::ssize(Quality::Levels()); ++level) {
        const double frameMs = MeasureFrames(level).MeanMs;
        const std::string name = fmt::format("40 actors: a frame in software, {}", Quality::Current().Name);
        if (level == startingLevel) {
            Report(name + " (the default)", frameMs, "ms", FRAME_TARGET_MS);
        } else {
            fmt::print("{:<52}{:>8.2f} ms\n", name, frameMs);
        }
    }
    Report("40 actors: peak memory, through all qualities", PeakMegabytes(), "MB", PEAK_TARGET_MB);
}

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / MEGABYTE;
}

void PlayLevel(uint32_t sid) {
    BenchGame::Show(AllModuleDefines::BattleLevel());
    BenchGame::StartBattle(sid, HEROES_IN_A_LEVEL);
    BenchGame::HurryUntil([] {
        const Battle::SceneScript& rounds = *BattleManager::Scene()->Script;
        if (rounds.IsResting()) {
            BattleManager::PushCommand(Battle::ImmediateFireCommand());
        }
        return rounds.IsOver();
    });
    BenchGame::GoHome();
}

void MeasureMemory(double) {
    const BenchGame game;
    BenchGame::EnterAsGuest();
    for (Game::Module* window : std::array<Game::Module*, 2>{&AllModuleDefines::Bag(), &AllModuleDefines::LuckBox()}) {
        BenchGame::Show(*window);
        window->CloseUI();
    }
    double settled = 0;
    for (int battle = 1; battle <= BATTLES; ++battle) {
        PlayLevel(LEVELS[battle % LEVELS.size()]);
        if (battle == SETTLING_BATTLES) {
            settled = HeapMegabytes();
        }
    }
    Report(fmt::format("{} battles: peak memory", BATTLES), PeakMegabytes(), "MB", PEAK_TARGET_MB);
    Report(fmt::format("{} battles: growth of the heap after the first {}", BATTLES, SETTLING_BATTLES),
           HeapMegabytes() - settled, "MB", GROWTH_TOLERANCE_MB);
}

struct Measurement {
    std::string_view Name;
    /// Gets the time at which its process was started.
    void (*Run)(double startMs);
};

constexpr std::array MEASUREMENTS{Measurement{"launch", &MeasureLaunch}, Measurement{"work", &MeasureOwnWork},
                                  Measurement{"frames", &MeasureFrameTimes}, Measurement{"memory", &MeasureMemory}};

/// False when it has reported nothing.
bool RunInOwnProcess(const Measurement& measurement) {
    const Testing::ChildProcess child({"/proc/self/exe", std::string(measurement.Name), std::to_string(NowMs())});
    bool hasReported = false;
    for (std::string line; !(line = child.ReadLine()).empty(); hasReported = true) {
        fmt::print("{}\n", line);
    }
    return hasReported;
}

} // namespace

/// With a measurement's name, only that one runs, in this process, as a profiler wants it.
int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto* const chosen = std::ranges::find(MEASUREMENTS, argc > 1 ? argv[1] : "", &Measurement::Name);
    if (chosen == MEASUREMENTS.end()) {
        return std::ranges::all_of(MEASUREMENTS, &RunInOwnProcess) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    chosen->Run(argc > 2 ? std::stod(argv[2]) : NowMs());
    return EXIT_SUCCESS;
}
