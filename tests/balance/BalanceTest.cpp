/*
 * Plays scripted battles in five scenes and checks that the wins in each stay within a range. The
 * ranges overlap and are not compared with one another.
 */
#include <gtest/gtest.h>

#include "tools/sim/BattleTables.h"
#include "tools/sim/HeadlessBattle.h"

namespace {

/// So few battles show only a gross shift; docs/tables.md tells how to measure.
TEST(BalanceTest, TheScriptedPlayerWinsLessAsTheScenesGetHarder) {
    constexpr int BATTLE_COUNT = 8;
    struct Expectation {
        const char* Name;
        uint32_t SceneSid;
        int LeastWins;
        int MostWins;
    };
    constexpr Expectation EXPECTATIONS[] = {
        {"tutorial", 1, 8, 8}, {"PVP", 2, 1, 7}, {"easy", 3, 6, 8}, {"normal", 4, 2, 6}, {"hard", 5, 0, 3}};

    Game::LoadBattleTables(Game::DefaultBattleTablesPath());
    for (const Expectation& expected : EXPECTATIONS) {
        int wins = 0;
        // The seeds are fixed, so each run sets up the same eight battles per scene.
        for (int seed = 1; seed <= BATTLE_COUNT; ++seed) {
            // Any other value of `Winner` counts as not won.
            wins += static_cast<int>(Game::PlayBattle(Game::BattleSetup::For(expected.SceneSid, seed)).Winner == 0);
        }
        EXPECT_GE(wins, expected.LeastWins) << expected.Name;
        EXPECT_LE(wins, expected.MostWins) << expected.Name;
    }
}

} // namespace
