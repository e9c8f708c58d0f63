/*
 * Plays whole battles from a setup and checks that they can be repeated, that the scripted player
 * makes sound moves and that a battle without an end is reported. The fixture writes rows for
 * fighters and items, and StartPve or StartPvp must come before a setup for ROUNDS_SID is played.
 * PlayBattle returns an outcome with a winner, a hash and a command log, and ReplayBattle takes
 * such a log in place of the player.
 */
#include "tools/sim/HeadlessBattle.h"

#include "battle/items/BattleItemData.h"
#include "battle/players/BattleActorCompoData.h"
#include "tests/battle/EconomyFixture.h"
#include "tools/sim/ScriptedPlayer.h"

namespace Battle {
namespace {

using Game::BattleOutcome;
using Game::BattleSetup;

/// A tiny game whose actors do fight.
class HeadlessBattleTest : public EconomyFixture {
protected:
    static constexpr uint32_t ARCHER = HERO_C;
    static constexpr const char* WAVES = "[Enemys:501#501#501:2]";

    HeadlessBattleTest() {
        const auto addFighter = [](uint32_t sid, Cells cells) {
            // The shared cells go behind the given ones, because the first cell of a name counts:
            // HERO_B keeps its Hp of 400 although 300 follows.
            cells.insert(cells.end(),
                         {{"Hp", "300"}, {"Crit", "3000"}, {"AttackSpeed", "10000"}, {"MoveSpeed", "30000"}});
            AddActor(sid, std::move(cells));
        };
        addFighter(HERO_A, {});
        addFighter(HERO_B, {{"Hp", "400"}});
        addFighter(ARCHER, {{"AttackDistance", "4"}});
        addFighter(RARE_HERO, {{"Quality", "1"}, {"PhysicalAttack", "200"}});
        addFighter(501, {{"PhysicalAttack", "30"}, {"DeathTime", "0.5"}});
        AddRow<BattleActorCompoData>(1, {{"Members", "101`2001,102`2001"}});

        uint32_t sid = 1000;
        for (const char* action : {"AddProps[Values:PhysicalAttack=20]", "AddEffect[Sid:2001]", "AddActor[Sid:101]",
                                   "AddLevel[Value:1]", "RefreshActorShop[MaxQualityCount:1]", ""}) {
            // Raised before use, so the items are 1001 to 1006, with qualities 2, 0, 1, 2, 0 and
            // 1.
            ++sid;
            AddRow<BattleItemData>(
                sid, {{"Type", "Equipable|Saleable"}, {"Quality", std::to_string(sid % 3)}, {"Action", action}});
        }
    }

    /// Every battle is played twice in this process, and then once more from its log.
    static void ExpectRepeatable(int32_t seedCount, bool isHostile) {
        // Neighbouring seeds must differ in their hash, or battles that ignore the seed would pass
        // as well. Starting from 0 also demands that the first hash is not 0.
        uint64_t lastHash = 0;
        for (int32_t seed = 1; seed <= seedCount; ++seed) {
            const BattleSetup setup = BattleSetup::For(ROUNDS_SID, seed);
            const BattleOutcome first = Game::PlayBattle(setup, isHostile);
            EXPECT_TRUE(Game::PlayBattle(setup, isHostile) == first) << seed;
            EXPECT_TRUE(Game::ReplayBattle(setup, first.CommandLog) == first) << seed;
            EXPECT_NE(first.Hash, std::exchange(lastHash, first.Hash));
        }
    }
};

TEST_F(HeadlessBattleTest, WavesGoAlikeWhenPlayedAgainOrReplayed) {
    StartPve(WAVES);
    ExpectRepeatable(2, false);
    ExpectRepeatable(6, true);
}

TEST_F(HeadlessBattleTest, DuelsGoAlikeWhenPlayedAgainOrReplayed) {
    StartPvp();
    ExpectRepeatable(1, false);
    ExpectRepeatable(2, true);
}

TEST_F(HeadlessBattleTest, TheScriptedPlayerWinsWhatIsLostWithoutCommands) {
    StartPve(WAVES);
    const BattleSetup setup = BattleSetup::For(ROUNDS_SID, 1);
    EXPECT_EQ(Game::PlayBattle(setup).Winner, 0);
    // An empty log means that the player gives no command at all.
    EXPECT_EQ(Game::ReplayBattle(setup, {}).Winner, BattleDef::ENEMY_TEAM);
}

TEST_F(HeadlessBattleTest, TheScriptedPlayerPutsMeleeInFrontAndThenStartsTheFight) {
    StartPve(WAVES);
    // With no gold to spend, the three turns should go to placing the two actors and starting the
    // fight.
    Player().SetGold(0);
    Player().ActorBag.AddItem({ARCHER, 1});
    Player().ActorBag.AddItem({HERO_A, 1});
    for (int turns = 0; turns < 3; ++turns) {
        Game::NextScriptedCommand(Scene(), 0)->Execute(Scene());
    }
    EXPECT_FALSE(Rounds().IsResting());
    EXPECT_LT(Player().FightingActors[0].Pos.X, Player().FightingActors[1].Pos.X);
}

TEST_F(HeadlessBattleTest, ABattleThatCannotEndIsAnError) {
    StartPve("[Enemys:9000]");
    // The replay has to give up with an error, since this battle reaches no winner by itself.
    EXPECT_THROW(Game::ReplayBattle(BattleSetup::For(ROUNDS_SID, 1), {}), Quarn::Error);
}

} // namespace
} // namespace Battle
