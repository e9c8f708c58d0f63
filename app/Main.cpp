/*
 * Reads the command line into `GameOptions`, opens the window and the sound, and steps the game
 * until something requests a quit. `main` parses in one block and plays in a second, so a bad
 * option ends at the terminal, while a later failure also opens a message box. The functions that
 * add options merely bind variables by reference; the values arrive during `app.parse`.
 */
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/GameApp.h"
#include "platform/audio/Mixer.h"
#include "platform/graphics/Quality.h"
#include "platform/graphics/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/system/Application.h"
#include "serialization/json/FJson.h"

namespace {

using Clock = std::chrono::steady_clock;
using Platform::Application;
using Seconds = std::chrono::duration<float>;

struct SoundDevice {
    SoundDevice() {
        // The game's log is not set up yet.
        if (!Platform::Mixer::Open()) {
            fmt::print(stderr, "hexfront: there is no sound device, so the game is silent\n");
        }
    }

    ~SoundDevice() { Platform::Mixer::Close(); }
};

void ParseServer(const std::string& address, Game::GameOptions& options) {
    const size_t colon = address.rfind(':');
    const char* const end = address.data() + address.size();
    uint16_t port = 0;
    // The last colon splits host from port, so a host may itself contain colons. `port` is still 0
    // when the digits are absent or exceed 65535, as in "host:70000", because `from_chars` then
    // leaves it alone; the test for 0 turns both away. Comparing with `end` refuses trailing
    // characters, as in "host:80x".
    if (colon == 0 || colon == std::string::npos || std::from_chars(&address[colon + 1], end, port).ptr != end ||
        port == 0) {
        throw CLI::ValidationError("--server", "expected HOST:PORT, such as 127.0.0.1:19801");
    }
    options.ServerHost = address.substr(0, colon);
    options.ServerPort = port;
}

void AddOptions(CLI::App& app, Game::GameOptions& options) {
    app.add_option("--data", options.DataDirectory, "For preferences and downloads; another folder is another player")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--server", [&options](const std::string& address) { ParseServer(address, options); }, "The game server")
        ->type_name("HOST:PORT");
    app.add_option("--config", options.ConfigureIndex,
                   "0: plain, 1: with the log overlay, 2: the Orvan platform's login")
        ->type_name("N");
    app.add_option("--cdn", options.AssetCDN, "The address below which a newer GameRes lies")->type_name("URL");
}

/// Answers "--battle", which all the others need.
const CLI::Option* AddDebugBattleOptions(CLI::App& app, Game::DebugBattleSettings& settings) {
    const auto readPlayers = [&settings](const std::string& json) {
        try {
            settings.PlayerDatas = Quarn::FJson::Deserialize<std::vector<Battle::BattlePlayerData>>(json);
        } catch (const Quarn::Error& error) {
            throw CLI::ValidationError("--players", error.what());
        }
    };
    // Applies to options added from here on, so `AddOptions` has to run first for its own to stay
    // out of this group.
    app.option_defaults()->group("Straight into a battle");
    CLI::Option* const battle =
        app.add_option("--battle", settings.SceneSid, "Skips the login and starts this scene")->type_name("SID");
    CLI::Option* const host =
        app.add_option("--pvp-host", settings.PVPServerHost, "Plays on this battle server")->type_name("HOST");
    // `--pvp-port` and `--room` need just the host; this link makes them depend on `--battle` too.
    host->needs(battle);
    app.add_option("--pvp-port", settings.PVPServerPort, "Its port")->capture_default_str()->needs(host);
    app.add_option("--room", settings.PVPRoomId, "Joins this room; otherwise one is made, and its number logged")
        ->type_name("ID")
        ->needs(host);
    app.add_option_function<std::string>("--players", readPlayers, R"(Who plays, such as '[{"Gold":500,"Level":3}]')")
        ->type_name("JSON")
        ->needs(battle);
    app.add_option("--player", settings.PlayerIndex, "Which of them you are, from 0")->type_name("N")->needs(battle);
    app.add_flag("--endless-rest", settings.InfinityFirstRestTime, "The first rest lasts until you start the fight")
        ->needs(battle)
        ->excludes(host);
    // The braces make the flag store false: `main` starts with the guide disabled, and giving
    // `--guide` enables it.
    app.add_flag("--guide{false}", settings.IsDisableBattleGuide, "With the tutorial")->needs(battle)->excludes(host);
    return battle;
}

/// The build puts "GameRes" beside the folder of programs.
std::string FindShippedDirectory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

void RunFrames() {
    Clock::time_point lastStart = Clock::now();
    while (!Application::IsQuitRequested()) {
        const Clock::time_point start = Clock::now();
        // Measured from start to start, so the step covers the last frame's work and its sleep;
        // the first one is close to zero.
        Platform::FrameLoop::Step(Seconds(start - lastStart).count());
        lastStart = start;
        // Also when presenting waits for the display: that may be faster than the target, or not wait while hidden.
        if (const int rate = Application::TargetFrameRate(); rate > 0) {
            // At a rate of 60 and 5 ms of work this sleeps about 11.7 ms. A frame that overran
            // gives a negative span, which does not wait.
            std::this_thread::sleep_for(Seconds(1.0F / static_cast<float>(rate)) - (Clock::now() - start));
        }
    }
}

void Play(const Game::GameOptions& options) {
    // The order of these locals matters: they end in reverse, so the game shuts down while the
    // sound and the window still exist.
    const Platform::Window window({.Title = "Hexfront"});
    Platform::Quality::SuitDevice();
    const SoundDevice sound;
    Game::GameApp game(options);
    RunFrames();
    if (!game.Failure().empty()) {
        // The exception copies the text, which itself ends with `game` during unwinding.
        throw std::runtime_error(game.Failure());
    }
}

} // namespace

int main(int argc, char** argv) {
    Game::GameOptions options;
    CLI::App app("Hexfront: buy heroes, place them on the hexes and keep the beacon lit.", "hexfront");
    AddOptions(app, options);
    Game::DebugBattleSettings debugBattle{.IsDisableBattleGuide = true};
    const CLI::Option* const battleOption = AddDebugBattleOptions(app, debugBattle);
    try {
        app.parse(argc, argv);
        if (*battleOption) {
            // Copied after parsing, once the bound fields are filled; without `--battle` it stays
            // empty and `GameApp` adds no battle.
            options.DebugBattle = debugBattle;
        }
    } catch (const CLI::Success& request) {
        // A request for help arrives as a `Success`, itself a `std::exception`, so this handler
        // has to precede the general one.
        return app.exit(request);
    } catch (const std::exception& error) {
        // Whoever gave the options is at a terminal.
        fmt::print(stderr, "hexfront: {}\n", error.what());
        return EXIT_FAILURE;
    }
    try {
        options.ShippedDirectory = FindShippedDirectory();
        Play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront: {}\n", error.what());
        // Started from a desktop, the game would otherwise vanish without a word.
        Platform::SystemMessageBox::ShowError("Hexfront has to stop", Game::DescribeStartupFailure(error));
        return EXIT_FAILURE;
    }
}
