/*
 * Runs the client from its launch and checks two outcomes: a debug battle with a scene or player
 * that does not exist makes the game ask to quit, and an ordinary login leaves its events in the
 * analytics file in order.
 */
#include "platform/Files.h"
#include "platform/scene/Time.h"
#include "platform/sdk/Analytics.h"
#include "platform/system/Application.h"
#include "tests/e2e/GameFixture.h"

namespace {

using Platform::Time;

class LaunchTest : public Testing::GameFixture {};

TEST_F(LaunchTest, ADebugBattleThatTheTablesLackEndsTheGame) {
    for (const Game::DebugBattleSettings& settings : {Game::DebugBattleSettings{.SceneSid = 999}, {.PlayerIndex = 5}}) {
        Options.DebugBattle = settings;
        Launch();
        // The request of the round before must be gone after the new launch, or the wait below
        // would end at once and prove nothing.
        ASSERT_FALSE(Platform::Application::IsQuitRequested());
        WaitUntil(&Platform::Application::IsQuitRequested, "the game's end");
    }
}

TEST_F(LaunchTest, TheAnalyticsHearOfTheLoginThePagesAndASlowMinute) {
    StartAtHome();
    HurryUntil([] { return Time::Now() > 61; }, "a minute");

    const std::vector<uint8_t> bytes = Platform::Files::Read(Platform::Analytics::FilePath());
    const std::string events(bytes.begin(), bytes.end());
    size_t position = 0;
    // Each search starts at the last match, so an event that comes too early is not found.
    for (const char* event : {"channel=None", "page-begin\tpage=LoginUI", "login\tplayer=", "page-end\tpage=LoginUI",
                              "page-begin\tpage=HomeUI", "name=fps"}) {
        position = events.find(event, position);
        ASSERT_NE(position, std::string::npos) << event << " is missing or early in\n" << events;
    }
}

} // namespace
