#include "tests/e2e/monkey/Monkey.h"

#include <chrono>
#include <cstdlib>
#include <set>

#include <fmt/core.h>

#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "engine/assets/AssetLoaded.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "serialization/net/SynchronizationContext.h"
#include "tests/e2e/GameFixture.h"
#include "tests/e2e/monkey/Rival.h"

namespace Testing {
namespace {

using namespace Game;
using Quarn::AssetLoader;
using Clock = std::chrono::steady_clock;

// How many events lie between two of a kind, on average.
constexpr int EVENTS_PER_SERVER_KILL = 2000;
constexpr int EVENTS_PER_SERVER_START = 20;
constexpr int EVENTS_PER_RELAUNCH = 25'000;
constexpr int EVENTS_PER_RIVAL = 100;
constexpr int EVENTS_PER_GIFT = 300;
constexpr int EVENTS_PER_PAUSE = 50;
constexpr int EVENTS_PER_FULL_FRAME = 50;

constexpr int EVENTS_PER_CACHE_CHECK = 20;
constexpr int LARGE_ASSET_BYTES = 50'000;
constexpr int GIFT_GOLD = 500;
constexpr int CONFIGURATIONS = 3;
/// Short ones catch windows in mid-animation, and long ones get the battles on.
constexpr float FRAME_SECONDS[] = {0.016F, 0.016F, 0.05F, 0.11F, 0.11F, Platform::Time::MAX_DELTA};

constexpr float SUSPICIOUS_GAME_SECONDS = 5;
/// The player is stuck after both: a room waits two minutes of the game's time for an opponent, and a request five real
/// seconds for its reply.
constexpr float STUCK_GAME_SECONDS = 180;
constexpr auto STUCK_REAL_TIME = std::chrono::seconds(20);

int Setting(const char* variable, int fallback) {
    const char* const text = std::getenv(variable);
    return text != nullptr ? std::stoi(text) : fallback;
}

/// See "The monkey" in docs/client.md.
class MonkeyTest : public GameFixture {
protected:
    /// One event, and the frame that takes it in.
    void PlayEvent() {
        // A lost link or a new launch would free a player who is stuck, and hide the fault.
        if (mSecondsWithoutWayOn < SUSPICIOUS_GAME_SECONDS) {
            DisturbServer();
            ChangeRival();
            GiveGold();
            if (mDice.OneIn(EVENTS_PER_RELAUNCH)) {
                Relaunch();
            }
        }
        if (mRival) {
            mRival->Update();
        }
        // The log overlay has a button that stops the time, and the monkey would take long to find it again.
        if (Platform::Time::Scale() == 0 && mDice.OneIn(EVENTS_PER_PAUSE)) {
            Platform::Time::SetScale(1);
        }
        mMonkey.Act();
        RunFrame();
        KeepLargeAssets();
        CountBattles();
        ReportErrors();
        ++mEvents;
    }

    bool HasWayOn() const { return mMonkey.SeesTarget() && !InputBlocker::IsActive(); }

    bool IsStuck() {
        if (HasWayOn()) {
            mSecondsWithoutWayOn = 0;
            mLastWayOn = Clock::now();
        }
        return mSecondsWithoutWayOn > STUCK_GAME_SECONDS && Clock::now() - mLastWayOn > STUCK_REAL_TIME;
    }

    std::string Situation() const {
        return fmt::format("seed {}, event {}, after:\n{}", mSeed, mEvents, mMonkey.DescribeLastGestures());
    }

    void PrintTally() const {
        for (const auto& [what, count] : mTally) {
            fmt::print("{:8} {}\n", count, what);
        }
        for (const auto& [target, count] : mMonkey.Touches()) {
            fmt::print("{:8} x {}\n", count, target);
        }
    }

private:
    void DisturbServer() {
        if (mIsServerUp && mDice.OneIn(EVENTS_PER_SERVER_KILL)) {
            StopServer();
            mIsServerUp = false;
            ++mTally["server kills"];
        } else if (!mIsServerUp && mDice.OneIn(EVENTS_PER_SERVER_START)) {
            TryToStartServer();
        }
    }

    void TryToStartServer() {
        try {
            StartServer();
            mIsServerUp = true;
        } catch (const Quarn::IOError&) {
            // Another program has borrowed one of the ports meanwhile.
            ++mTally["failed server starts"];
        }
    }

    void ChangeRival() {
        if (BattleManager::Net() == nullptr && mDice.OneIn(EVENTS_PER_RIVAL)) {
            // Under the player's own name, it takes the account over.
            const PlayerData* const player = LoginService::PlayerData();
            const bool isImpostor = player != nullptr && mDice.OneIn(40);
            const std::string name = isImpostor ? player->Name : fmt::format("Rival {}", mEvents);
            mRival.emplace(*Options.ServerPort, name, !mDice.OneIn(20));
        }
    }

    /// A poor monkey would never see the later rounds and the dearer goods.
    void GiveGold() {
        if (mDice.OneIn(EVENTS_PER_GIFT) && BattleManager::HasStartedUp() && BattleManager::Net() == nullptr) {
            BattleManager::SelfPlayer().AddGold(GIFT_GOLD);
        }
    }

    void Relaunch() {
        // The server and the rival live on the game's tables and loop.
        mRival.reset();
        StopServer();
        mIsServerUp = false;
        Options.ConfigureIndex = mDice.OneIn(2) ? 0 : mDice.Below(CONFIGURATIONS);
        StartGame();
        ++mTally["launches"];
    }

    void RunFrame() {
        // Events should not be spent by the thousand while bytes are under way.
        if (InputBlocker::IsActive()) {
            Quarn::SynchronizationContext::Current()->WaitForWork(1);
        }
        if (mDice.OneIn(EVENTS_PER_FULL_FRAME)) {
            Step();
            Platform::Canvas::Current()->BuildDrawList();
            return;
        }
        const float seconds = mDice.Pick(FRAME_SECONDS);
        mSecondsWithoutWayOn += seconds;
        StepFor(seconds);
    }

    /// Decoding the same pictures and music again and again would take most of the run. All else comes and goes.
    void KeepLargeAssets() const {
        if (mEvents % EVENTS_PER_CACHE_CHECK != 0) {
            return;
        }
        for (const auto& [path, loaded] : AssetLoader::AssetLoadeds()) {
            if (AssetLoader::Info().Find(path)->Size > LARGE_ASSET_BYTES) {
                loaded->CacheTime = std::numeric_limits<float>::max();
            }
        }
    }

    void CountBattles() {
        const Weak<Battle::BattleScene> scene = BattleManager::Scene();
        if (!BattleManager::HasStartedUp()) {
            return;
        }
        if (std::exchange(mBegun, scene) != scene) {
            ++mTally[fmt::format("battles begun in scene {}", scene->Sid())];
        }
        if (scene->Script->IsOver() && std::exchange(mFinished, scene) != scene) {
            ++mTally[fmt::format("battles finished in scene {}", scene->Sid())];
        }
    }

    /// Each once, and the run goes on. The log is emptied, since a long run would fill the memory with it.
    void ReportErrors() {
        for (const std::string& error : Log.Errors()) {
            if (mReportedErrors.insert(error).second) {
                ADD_FAILURE() << "logged: " << error << "\n" << Situation();
            }
        }
        Log.Clear();
    }

    const int mSeed = Setting("MONKEY_SEED", 1);
    Dice mDice{static_cast<uint32_t>(mSeed)};
    Monkey mMonkey{mDice};
    std::optional<Rival> mRival;
    bool mIsServerUp = true;
    int mEvents = 0;
    float mSecondsWithoutWayOn = 0;
    Clock::time_point mLastWayOn = Clock::now();
    Weak<Battle::BattleScene> mBegun;
    Weak<Battle::BattleScene> mFinished;
    std::map<std::string, int> mTally;
    std::set<std::string> mReportedErrors;
};

TEST_F(MonkeyTest, RandomInputAndAFailingServerBreakNothing) {
    constexpr int SHORT_RUN = 5000;
    const int events = Setting("MONKEY_EVENTS", SHORT_RUN);
    StartAtHome();
    for (int event = 0; event < events || !HasWayOn(); ++event) {
        PlayEvent();
        if (IsStuck()) {
            Screenshot("monkey_stuck");
            FAIL() << "nothing takes input any more; " << Situation();
        }
    }
    if (events > SHORT_RUN) {
        PrintTally();
    }
}

} // namespace
} // namespace Testing
