/*
 * Plays whole rounds of PvE waves and PvP duels and checks what each phase leaves behind. A round
 * goes from rest to fight, either by stepping through REST_STEPS or at once with Fire(), and ends
 * when a side has fallen; the reset then restores the heroes and the next rest begins. Tests
 * usually kill a team and call FinishRound() to reach that point, then look at gold, life,
 * positions, effects and the game-over event.
 */
#include "battle/effects/BattleEffectScript.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/rounds/PVPSceneScript.h"
#include "tests/battle/EconomyFixture.h"

namespace Battle {
namespace {

constexpr uint8_t ENEMIES = BattleDef::ENEMY_TEAM;

class RoundsTest : public EconomyFixture {
protected:
    // The cast to a reference throws std::bad_cast if the running rounds are of the other kind, so
    // this needs StartPve() first and Life() needs StartPvp().
    PVESceneScript& Waves() { return dynamic_cast<PVESceneScript&>(Rounds()); }
    int32_t Life(int32_t player) { return dynamic_cast<PVPSceneScript&>(Rounds()).Players.at(player).Hp; }
    // The index refers to the team's current list, so it can mean another actor once objects have
    // been added or removed.
    BattleActor& Enemy(size_t index) { return *Scene().BattleTeamObjects(ENEMIES)[index]->As<BattleActor>(); }
};

TEST_F(RoundsTest, TheWaveAppearsScaledAtEverySpawnPointWhenTheRestRunsOut) {
    StartPve("[Enemys:101:2,102][DifficutyFactor:1.5]");
    Step(REST_STEPS - 1);
    EXPECT_TRUE(Rounds().IsResting());
    Step();
    EXPECT_FALSE(Rounds().IsResting());
    // Each spawn point receives two of 101 and one of 102; nine enemies thus mean three points.
    // The factor 1.5 turns 1000 Hp into 1500 but leaves Mp at 10.
    EXPECT_EQ(Waves().EnemyCount, 9);
    EXPECT_EQ(Enemy(0).MapPosition(), (HexMapPos{9, 1}));
    EXPECT_EQ(Enemy(2).ObjectData.Sid, HERO_B);
    EXPECT_EQ(Enemy(0).Property[EName::Hp], 1500);
    EXPECT_EQ(Enemy(0).Property[EName::MagicalAttack], 225);
    EXPECT_EQ(Enemy(0).Property[EName::Mp], 10);
}

TEST_F(RoundsTest, AClearedWavePaysTwiceAndTheLastOneWinsTheBattle) {
    StartPve("[Enemys:9000#9000]", {.Team = 1});
    const EventLog<BattleGameOverEvent> endings(Scene());
    const int32_t gold = Player().Gold();
    EXPECT_EQ(gold, 15 + ROUND_PAY);
    // The totals are counted from the gold at the start. Clearing the first wave adds two
    // payments, while clearing the last adds one, giving three in all.
    for (const int32_t payments : {2, 3}) {
        EXPECT_EQ(endings.Count(), 0U);
        Rounds().Fire();
        KillTeam(ENEMIES);
        FinishRound();
        EXPECT_EQ(Player().Gold(), gold + payments * ROUND_PAY);
    }
    // Further steps must not announce the ending a second time.
    Step(2 * REST_STEPS);
    ASSERT_EQ(endings.Count(), 1U);
    EXPECT_EQ(endings.Records[0].VictoryTeam, 1);
}

TEST_F(RoundsTest, AWaveWaitsForItsLastEnemyButNotForSummons) {
    StartPve();
    Rounds().Fire();
    // Created with an enemy's uid as its creator, this actor is a summon and not part of the wave.
    // Its team is set before AddObject() so that it is listed among the enemies.
    auto& summon = Scene().CreateObject<BattleActor>(Enemy(0).Uid);
    summon.Team = ENEMIES;
    BattleActorConfig::CopyTo(DUMMY_SID, summon);
    Scene().AddObject(summon);
    Kill(Enemy(0));
    Kill(Enemy(1));
    Step(REST_STEPS + 15);
    Kill(Enemy(2));
    // The check after half a second finds a fresh corpse; the next one ends the fight, and the rest follows that.
    Step(74);
    EXPECT_EQ(Rounds().RoundIndex, 0);
    Step();
    EXPECT_EQ(Rounds().RoundIndex, 1);
    // The summon was still alive when the round ended, and it is cleared away with the corpses.
    EXPECT_TRUE(Scene().BattleTeamObjects(ENEMIES).empty());
}

TEST_F(RoundsTest, AWaveIsClearedAlsoWhenCorpsesVanishAndSomeEnemiesFoundNoTile) {
    StartPve("[Enemys:101:50#101]");
    Rounds().Fire();
    // 50 enemies at each point are more than the arena has room for. EnemyCount holds those that
    // were really placed: every tile but the one under the base. Counting the requested number
    // would leave the wave impossible to clear.
    EXPECT_EQ(Waves().EnemyCount, ARENA_SIZE * ARENA_SIZE - 1);
    KillTeam(ENEMIES);
    // Ten steps are enough for these corpses to vanish, so the end of the wave has to be
    // recognised from an empty team.
    Step(10);
    ASSERT_TRUE(Scene().BattleTeamObjects(ENEMIES).empty());
    FinishRound();
    EXPECT_EQ(Rounds().RoundIndex, 1);
}

TEST_F(RoundsTest, TheBattleIsLostWithTheBaseEvenIfItsRuinIsGone) {
    StartPve("[BaseSid:101][Enemys:9000]");
    const EventLog<BattleGameOverEvent> endings(Scene());
    Rounds().Fire();
    Kill(*Waves().MainBase);
    Step(REST_STEPS);
    // The handle to the base is already empty here, yet the defeat was announced, and just once.
    EXPECT_FALSE(Waves().MainBase);
    ASSERT_EQ(endings.Count(), 1U);
    EXPECT_EQ(endings.Records[0].VictoryTeam, ENEMIES);
}

TEST_F(RoundsTest, TheResetRaisesHeroesOnTheirTilesAndKeepsOnlyLastingEffects) {
    AddEffect(2002, "Inert", {{"Duration", "-10"}});
    StartPve();
    BattleActor& walker = Place(HERO_A, {2, 2});
    BattleActor& fallen = Place(HERO_B, {3, 3});
    Rounds().Fire();
    walker.Effect.AddConfigEffect(MARK, walker.Uid);
    walker.Effect.AddConfigEffect(2002, walker.Uid);
    SetProperty(walker, EName::Mp, 50);
    Kill(fallen);
    Step(20);
    // The walker now stands on the fallen hero's tile. The reset has to bring it back to {2, 2}
    // and also raise the other hero at {3, 3}, although that tile was taken.
    ASSERT_TRUE(walker.SetPosition(HexMapPos{3, 3}));
    KillTeam(ENEMIES);
    FinishRound();

    for (const auto& [hero, tile] : {std::pair{&walker, HexMapPos{2, 2}}, std::pair{&fallen, HexMapPos{3, 3}}}) {
        EXPECT_EQ(hero->MapPosition(), tile);
        EXPECT_TRUE(hero->IsMapPositionLock());
        EXPECT_EQ(hero->Property[EName::Hp], 1000);
        EXPECT_EQ(hero->Property[EName::Mp], 10);
        // One level of protection during the rest, not one more per reset; the next Fire() brings
        // it back to 0.
        EXPECT_EQ(hero->GodCount, 1);
    }
    EXPECT_EQ(walker.Effect.Find(MARK), nullptr);
    EXPECT_NE(walker.Effect.Find(2002), nullptr);
    Rounds().Fire();
    EXPECT_EQ(walker.GodCount, 0);
}

TEST_F(RoundsTest, AHeroWhoseTileTheBaseTookMovesAsideWithoutDisplacingAnother) {
    StartPve();
    BattleActor& displaced = Place(HERO_A, {2, 2});
    const BattleActor& neighbour = Place(HERO_B, {3, 2});
    Rounds().Fire();
    displaced.SetPosition(HexMapPos{7, 7});
    ASSERT_TRUE(Waves().MainBase->SetPosition(HexMapPos{2, 2}));
    KillTeam(ENEMIES);
    FinishRound();
    EXPECT_EQ(neighbour.MapPosition(), (HexMapPos{3, 2}));
    EXPECT_EQ(displaced.DistanceTo(*Waves().MainBase), 1);
    // The line-up record takes over the new tile, so it agrees with where the hero really stands.
    EXPECT_EQ(Player().FightingActors[0].Pos, displaced.MapPosition());
}

TEST_F(RoundsTest, TheResetGivesEachPlayerItsCompositionsBeforeTheNextPlayersHeroesReturn) {
    AddRow<BattleActorCompoData>(1, {{"Members", "101`2001"}});
    StartPvp();
    const BattleActor& first = Place(HERO_A, {1, 1}, 0);
    const BattleActor& second = Place(HERO_A, {8, 8}, 1);
    std::vector<std::pair<uint32_t, bool>> bonuses;
    // The lock of the second hero shows whether it has returned to its tile. It must still be open
    // when the first hero gets its bonus, and closed when the second gets its own.
    const Listener<AddEffectEvent> log(
        Scene(), [&](auto& event) { bonuses.emplace_back(event.AddedbyUid.SelfUid, second.IsMapPositionLock()); });
    Rounds().Reset();
    EXPECT_EQ(bonuses,
              (std::vector<std::pair<uint32_t, bool>>{{first.Uid.SelfUid, false}, {second.Uid.SelfUid, true}}));
}

TEST_F(RoundsTest, ADuelCostsTheLoserLifeBySurvivorsAndRoundUntilNoneIsLeft) {
    StartPvp();
    const EventLog<BattleGameOverEvent> endings(Scene());
    EXPECT_EQ(Player().Gold(), 2 * ROUND_PAY);
    for (int32_t x = 0; x < 4; ++x) {
        Place(HERO_A, {x, 8}, 1);
    }
    // The first player has no object at all. Its losses are 4, 8, 12, 16, 20 and never more.
    for (const int32_t life : {96, 88, 76, 60, 40, 20, 0}) {
        EXPECT_EQ(endings.Count(), 0U);
        FinishRound();
        EXPECT_EQ(Life(0), life);
    }
    EXPECT_EQ(Life(1), PVPSceneScript::MAX_HP);
    ASSERT_EQ(endings.Count(), 1U);
    EXPECT_EQ(endings.Records[0].VictoryTeam, 1);
}

TEST_F(RoundsTest, ADuelGoesOnWhileBothSidesStandAndADrawCostsNothing) {
    StartPvp();
    Place(HERO_A, {1, 1}, 0);
    Place(HERO_A, {8, 8}, 1);
    // Time alone doesn't end a duel; the round index stays 0 while both heroes live.
    Step(2 * REST_STEPS);
    EXPECT_EQ(Rounds().RoundIndex, 0);
    KillTeam(0);
    KillTeam(1);
    FinishRound();
    EXPECT_EQ(Life(0) + Life(1), 2 * PVPSceneScript::MAX_HP);
}

} // namespace
} // namespace Battle
