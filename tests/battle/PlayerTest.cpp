/*
 * Drives one player's economy in a PvE scene: gold, level, line-up, shop and bench. The bench, the
 * line-up and the shop share the same copies of a hero, so buying can set off a merge in any of
 * them and a sale changes gold and population together. What happens at once and what waits
 * depends on the round: during the rest changes reach the actors directly, while after Fire() they
 * wait for the reset that FinishRound() brings.
 */
#include <algorithm>

#include "battle/effects/BattleEffectScript.h"
#include "battle/players/BattleActorCompoData.h"
#include "serialization/json/FJson.h"
#include "tests/battle/EconomyFixture.h"

namespace Battle {
namespace {

using BenchItem = BattlePlayerActorBag::Item;

class PlayerTest : public EconomyFixture {
protected:
    void SetUp() override { StartPve(); }

    BattlePlayerActorShop& Shop() { return Player().ActorShop; }
    BattlePlayerActorBag& Bench() { return Player().ActorBag; }
    // The member pointer serves as the predicate, so a slot counts when its Sid is not 0.
    // Items.size() also includes the empty slots.
    auto BenchCount() { return std::ranges::count_if(Bench().Items, &BenchItem::Sid); }

    // Overwrites slot 0 first, which makes the purchase independent of the random offers. The
    // result still depends on the gold, and several callers ignore it.
    bool Buy(uint32_t sid) {
        Shop().Products[0] = sid;
        return Shop().Buy(0);
    }
};

TEST_F(PlayerTest, ListenersMayRewriteOrRefuseAChangeOfGold) {
    // The listener takes 1 from each new value and then refuses whatever is still 100 or more. 50
    // is stored as 49; adding 500 gives 549, cut to 548 and refused, so 49 stays and a price of 50
    // can't be paid.
    const CaptureListener<PlayerGoldChangeEvent> taxman(
        Scene(), [](PlayerGoldChangeEvent& change) { return --change.NewValue < 100; });
    Player().SetGold(50);
    EXPECT_EQ(Player().Gold(), 49);
    Player().AddGold(500);
    EXPECT_FALSE(Player().ConsumeGold(50));
    EXPECT_EQ(Player().Gold(), 49);
}

TEST_F(PlayerTest, LevelsAreBoughtUpToTheTopAndNeverLeaveTheTables) {
    Player().SetGold(11);
    EXPECT_TRUE(Player().LevelUp());
    EXPECT_FALSE(Player().LevelUp());
    Player().SetGold(100);
    EXPECT_TRUE(Player().LevelUp());
    EXPECT_FALSE(Player().LevelUp());
    // The second step cost 8 (100 to 92), and the refused attempt at the top level cost nothing.
    EXPECT_EQ(Player().Gold(), 92);
    EXPECT_EQ(Player().MaxPopulations(), 10);

    Player().SetLevel(-3);
    EXPECT_EQ(Player().Level(), 0);
    StartPve("[Enemys:9000]", {.Level = 99});
    EXPECT_EQ(Player().Level(), 2);
}

TEST_F(PlayerTest, SellingPaysForTheHeroSoldAndForAllItsMergedCopies) {
    // A merged star adds its copies to the value: 4 is 1 + 3, and 13 is 1 + 3 + 9.
    EXPECT_EQ(BattlePlayer::GetActorSellValue(1, 2), 4);
    EXPECT_EQ(BattlePlayer::GetActorSellValue(1, 3), 13);

    const uint32_t uid = Place(RARE_HERO, {1, 1}).Uid.SelfUid;
    Place(HERO_A, {2, 2});
    // Starting from zero makes the balance equal to the sale price. Index 0 is the rare hero,
    // placed first; the population of 1 that remains belongs to HERO_A.
    Player().SetGold(0);
    Player().RemoveFightingActor(0, true);
    EXPECT_EQ(Player().Gold(), 1);
    EXPECT_EQ(Player().CurrentPopulation(), 1);
    EXPECT_EQ(Scene().GetBattleObject(uid), nullptr);
}

TEST_F(PlayerTest, AHeroSoldInMidFightFightsOnUntilTheRest) {
    const uint32_t uid = Place(HERO_A, {1, 1}).Uid.SelfUid;
    Rounds().Fire();
    // The population is freed at once, but the actor stays in the scene until the round ends. In
    // the rest, as in the test above, the object goes immediately.
    Player().RemoveFightingActor(0, true);
    EXPECT_EQ(Player().CurrentPopulation(), 0);
    EXPECT_NE(Scene().GetBattleObject(uid), nullptr);
    KillTeam(BattleDef::ENEMY_TEAM);
    FinishRound();
    EXPECT_EQ(Scene().GetBattleObject(uid), nullptr);
}

TEST_F(PlayerTest, TheAccountsHeroLevelScalesTheHero) {
    StartPve("[Enemys:9000]", {.ActorLvs = {{HERO_A, 2}, {HERO_B, 1}}});
    const BattleActor& veteran = Place(HERO_A, {1, 1});
    EXPECT_EQ(veteran.Property[EName::Hp], 1600);
    EXPECT_EQ(veteran.Property[EName::MagicalAttack], 256);
    EXPECT_EQ(Place(HERO_B, {2, 2}).Property[EName::Hp], 1000);
}

TEST_F(PlayerTest, OffersFollowTheLevelsWeightsAndAMissedDrawKeepsTheSlot) {
    EXPECT_TRUE(std::ranges::all_of(Shop().Products, [](uint32_t sid) { return sid >= HERO_A && sid <= HERO_C; }));
    Player().SetLevel(2);
    // 3 gold pays for one refresh but not for a second, and what is left doesn't buy the product
    // either.
    Player().SetGold(3);
    EXPECT_TRUE(Shop().GoldRefreshProducts());
    EXPECT_FALSE(Shop().GoldRefreshProducts());
    EXPECT_FALSE(Shop().Buy(0));
    EXPECT_EQ(std::ranges::count(Shop().Products, RARE_HERO), 4);

    // With every weight of level 0 at zero no quality can be drawn, so the refresh leaves the four
    // rare offers in their slots.
    BattleSettings::G().LevelActorShopRefreshQualityWeights[0] = {0, 0};
    Shop().RefreshProducts(0);
    EXPECT_EQ(std::ranges::count(Shop().Products, RARE_HERO), 4);
}

TEST_F(PlayerTest, AShareMarkNeedsAProductAndOutlastsIt) {
    EXPECT_TRUE(Shop().Share(1, true));
    EXPECT_FALSE(Shop().Share(1, true));
    EXPECT_TRUE(Shop().Buy(1));
    EXPECT_FALSE(Shop().Share(1, false));
    // Slot 1 is bit 1, hence 0b10. Once the slot is sold, Share() refuses to clear the mark as
    // well as to set it.
    EXPECT_EQ(Shop().ShareProductIndexes, 0b10);
}

TEST_F(PlayerTest, TheThirdCopyMergesOnTheBenchBeforeThePurchaseIsAnnounced) {
    Buy(HERO_A);
    Buy(HERO_A);
    std::string order;
    const Listener<PlayerActorBagAddEvent> adds(Player(), [&](auto&) { order += '+'; });
    const Listener<PlayerActorBagRemoveEvent> removes(Player(), [&](auto&) { order += '-'; });
    const Listener<PlayerActorShopBuyEvent> buys(Player(), [&](auto&) { order += '$'; });
    Buy(HERO_A);
    // The third copy is added (+), all three copies are removed (---), the two-star hero is added
    // (+), and only then is the purchase announced ($). The listeners are attached after two
    // purchases so that they record the third alone.
    EXPECT_EQ(order, "+---+$");
    EXPECT_EQ(Bench().IndexOf({HERO_A, 2}), 0);
    EXPECT_EQ(BenchCount(), 1);
}

TEST_F(PlayerTest, MergesCascadeUpToThreeStarsAndAFullBenchGrows) {
    // Nine one-star copies make one three-star hero, so 153 copies make 17. Three-star heroes
    // don't merge further, however many there are. Just before the last copy the bench holds 16 of
    // them, 2 two-star and 2 one-star heroes.
    for (int copies = 0; copies < 17 * 9; ++copies) {
        Bench().AddItem({HERO_A, 1});
    }
    EXPECT_EQ(std::ranges::count(Bench().Items, BenchItem{HERO_A, 3}), 17);
    EXPECT_EQ(BenchCount(), 17);
    EXPECT_EQ(Bench().Items.size(), 32U);
}

TEST_F(PlayerTest, AMergeInTheLineUpKeepsTheFirstCopyAndRemovesExactlyTheOthers) {
    int32_t x = 0;
    // The copies of HERO_A stand at columns 2, 4 and 6 with others between them. Removing a record
    // shifts those behind it, so a removal by outdated index would take a wrong hero and show up
    // in the columns.
    for (const uint32_t sid : {HERO_B, HERO_A, HERO_C, HERO_A, HERO_B, HERO_A}) {
        Place(sid, {++x, 1});
    }
    EXPECT_TRUE(Bench().RefreshActorStars(HERO_A, 1));
    std::vector<int32_t> columns;
    for (const BattlePlayerFightActorData& record : Player().FightingActors) {
        columns.push_back(record.Pos.X);
    }
    EXPECT_EQ(columns, (std::vector{1, 2, 3, 5}));
    EXPECT_EQ(Player().GetFightingActor(1).Star, 2);

    // In mid-fight the actor gets its star only with the reset.
    Rounds().Fire();
    Buy(HERO_C);
    Buy(HERO_C);
    EXPECT_EQ(BenchCount(), 0);
    EXPECT_EQ(Player().GetFightingActor(2).Star, 1);
    KillTeam(BattleDef::ENEMY_TEAM);
    FinishRound();
    EXPECT_EQ(Player().GetFightingActor(2).Star, 2);
}

TEST_F(PlayerTest, AHeroThatLostItsTileDuringTheRestStillMerges) {
    BattleActor& pushed = Place(HERO_A, {1, 1});
    ASSERT_TRUE(pushed.SetPosition(HexMapPos{2, 2}));
    Spawn(DUMMY_SID, {1, 1});
    EXPECT_TRUE(Buy(HERO_A) && Buy(HERO_A));
    EXPECT_EQ(pushed.Star, 2);
    EXPECT_EQ(BenchCount(), 0);
}

TEST_F(PlayerTest, AHeroLeavesTheBenchOnlyForAFreeTileAndWithinThePopulation) {
    Buy(RARE_HERO);
    for (const HexMapPos tile : {BASE_TILE, HexMapPos{-1, 0}, HexMapPos{ARENA_SIZE, 0}}) {
        // The base's occupied tile and the tiles just outside either edge are refused, and the
        // hero stays on the bench.
        Bench().ToFighting(0, tile);
    }
    Player().SetAdditionPopulations(-5);
    EXPECT_EQ(Bench().CheckPopulation(RARE_HERO), 1);
    Bench().ToFighting(0, {1, 1});
    EXPECT_EQ(BenchCount(), 1);

    // The rare hero needs 2 places. An addition of -5 leaves it one short, while -4 leaves exactly
    // 2.
    Player().SetAdditionPopulations(-4);
    Bench().ToFighting(0, {1, 1});
    EXPECT_EQ(BenchCount(), 0);
    EXPECT_EQ(Player().CurrentPopulation(), 2);
}

TEST_F(PlayerTest, ACompositionGivesItsBonusesWhileItIsComplete) {
    // All three heroes are needed, but only 101 and 103 name an effect after the backtick. HERO_B
    // therefore completes the composition without gaining anything.
    AddRow<BattleActorCompoData>(1, {{"Members", "101`2001,102,103`2001"}});
    EXPECT_EQ(Quarn::FJson::Serialize(Config<BattleActorCompoData>::Get(1).Members[0]), "101`2001");
    const EventLog<CompoRefreshEvent> changes(Player());
    const auto hasBonus = [](const BattleActor& hero) { return hero.Effect.Find(MARK) != nullptr; };

    const BattleActor& a = Place(HERO_A, {1, 1});
    const BattleActor& b = Place(HERO_B, {2, 1});
    EXPECT_FALSE(hasBonus(a));
    const BattleActor& c = Place(HERO_C, {3, 1});
    const BattleActor& secondA = Place(HERO_A, {4, 1});
    EXPECT_TRUE(hasBonus(a) && !hasBonus(b) && hasBonus(c) && hasBonus(secondA));
    EXPECT_EQ(changes.Count(), 3U);

    // The reset must not stack the bonus a second time, so the count stays 1.
    Rounds().Reset();
    ASSERT_TRUE(hasBonus(a));
    EXPECT_EQ(a.Effect.Find(MARK)->StacksCount, 1);
    EXPECT_EQ(a.Effect.Find(MARK)->Duration, -3);

    // Index 1 is HERO_B. Losing the member without a bonus still takes the effect from all the
    // others, the second HERO_A included.
    Player().RemoveFightingActor(1, true);
    EXPECT_FALSE(hasBonus(a) || hasBonus(c) || hasBonus(secondA));
    EXPECT_EQ(changes.Count(), 4U);
}

} // namespace
} // namespace Battle
