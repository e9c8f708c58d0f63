/*
 * Plays one easy level from the choice of a rune to the victory, and then checks on two shapes of
 * screen that full shops do not cover the other controls. The helpers of LevelTest are stages of a
 * single game and have to run in the order of the test: the heroes, tiles and items that one stage
 * leaves behind are what the next one counts on by index. ShopScreenTest shares the fixture but
 * fills bench and bag directly.
 */
#include <fmt/core.h>

#include "battle/actors/BattleActor.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"
#include "tests/e2e/ShopFixture.h"

namespace Testing {
namespace {

class LevelTest : public ShopFixture {
protected:
    void StartWithRune() {
        StartAtHome();
        Click("battle level");
        Click(WaitFor("rune container").Child(0));
        Click("ItemChooser/click");
        Click("button 0");
        Screenshot("level_1_rune");
        Click("start");
        WaitForBattle();
        ProlongRest();
    }

    void BuyAndMerge() {
        // The slots keep their numbers when a neighbour is bought, so 0, 1 and 3 are the three
        // equal heroes. The third purchase merges them into one of grade 2.
        DealHeroes({RUSK, RUSK, PIP, RUSK});
        Hire(0);
        Hire(1);
        Screenshot("level_3_about_to_merge");
        Hire(3);
        EXPECT_EQ(Bench(), (std::vector<Hero>{{RUSK, 2}}));

        Self().AddGold(1000);
        DealHeroes({PIP, ORLA, AUREL, BRAM});
        // Slot 1 is left out, so the bench now holds RUSK, PIP, AUREL and BRAM, one of each. The
        // next stage places the first two and sells the last.
        for (const int32_t slot : {0, 2, 3}) {
            Hire(slot);
        }
        Screenshot("level_4_bench");
    }

    void PlaceSwapAndSell() {
        PickUp(PointOnBench(RUSK));
        CarryTo(PointOf(FRONT));
        Screenshot("level_5_placing");
        Drop();
        Drag(PointOnBench(PIP), PointOf(BACK));
        // A fatal failure leaves just this method, so the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE; later steps would index fighters that are not there.
        ASSERT_EQ(Self().FightingActors.Count(), 2);

        int32_t gold = Self().Gold();
        PickUp(PointOnBench(BRAM));
        CarryTo(PointOfSellArea());
        Screenshot("level_6_selling");
        Drop();
        EXPECT_EQ(Bench(), (std::vector<Hero>{{AUREL, 1}}));
        EXPECT_GT(Self().Gold(), gold);

        // Dropping on a taken tile swaps the two heroes. Their indices stay and only the positions
        // change: fighter 0 is now at the back and fighter 1 in front.
        Drag(PointOfFighter(1), PointOf(FRONT));
        EXPECT_FALSE(IsShown("actor shop"));
        EXPECT_EQ(Self().FightingActors[0].Pos, BACK);
        EXPECT_EQ(Self().FightingActors[1].Pos, FRONT);

        gold = Self().Gold();
        PickUp(PointOfFighter(1));
        CarryTo(PointOfSellArea());
        Drop();
        // The sale frees the front tile, which LevelUpAndFight later gives to AUREL.
        EXPECT_EQ(Self().FightingActors.Count(), 1);
        EXPECT_GT(Self().Gold(), gold);
    }

    void EquipAndUseItems() {
        Click("open item shop");
        EXPECT_FALSE(IsShown("actor shop"));
        DealItems({DAWNBLADE, TONIC, POUCH, BUCKLER, 1006, 1011, 1105, 1016});
        for (const int32_t slot : {0, 1, 2}) {
            BuyItem(slot);
        }
        Screenshot("level_7_item_shop");

        const Battle::BattleActor& hero = Self().GetFightingActor(0);
        PickUp(PointInBag(0));
        CarryTo(PointOfFighter(0));
        Screenshot("level_8_equipping");
        Drop();
        EXPECT_EQ(hero.Equipment.Items[0], DAWNBLADE);

        const int32_t health = hero.Property[Battle::BattleProperty::EName::HpMax];
        // The bag closes up when an item leaves it. With the dawnblade worn, index 0 is the tonic,
        // and once that is used it is the pouch.
        Drag(PointInBag(0), PointOfFighter(0));
        EXPECT_GT(hero.Property[Battle::BattleProperty::EName::HpMax], health);

        const int32_t gold = Self().Gold();
        ClickAt(PointInBag(0));
        Screenshot("level_9_item_page");
        Click("button 1");
        EXPECT_GT(Self().Gold(), gold);
        EXPECT_TRUE(Self().Data.Items.empty());

        ClickAt(PointOf({7, 0}));
        EXPECT_FALSE(IsShown("item shop"));
    }

    void LevelUpAndFight() {
        for (const Tile tile : {Tile{1, 2}, Tile{1, 4}}) {
            // Put into the bag directly, past the shop and its price. Each is placed before the
            // next is added, so the bench holds one CINDER at a time and the drag cannot mean
            // another.
            Self().ActorBag.AddItem({CINDER, 3});
            Click("levelUp");
            Drag(PointOnBench(CINDER), PointOf(tile));
        }
        EXPECT_EQ(Self().Level(), 2);
        Drag(PointOnBench(AUREL), PointOf(FRONT));
        BeginFight();
        EXPECT_FALSE(IsShown("actor shop"));
        FinishFight();
        EXPECT_TRUE(IsShown("actor shop"));
        Screenshot("level_10_second_round");
        FightToTheEnd();
    }

    static constexpr Tile FRONT{3, 1};
    static constexpr Tile BACK{2, 0};
};

TEST_F(LevelTest, ALevelIsWonWithARuneAndWithEverythingThatTheShopsOffer) {
    StartWithRune();
    const auto& scene = Quarn::Config<Battle::BattleSceneData>::Get(EASY_LEVEL);
    EXPECT_GT(Self().Gold(), scene.InitialGold + scene.AddGold) << "the rune brings gold";
    Screenshot("level_2_hero_shop");

    BuyAndMerge();
    ASSERT_NO_FATAL_FAILURE(PlaceSwapAndSell());
    // The drag from the field has hidden the hero shop. It is opened again so that the next stage
    // can see it give way to the item shop.
    Click("open actor shop");
    EquipAndUseItems();
    Click("open actor shop");
    LevelUpAndFight();

    WaitFor("victory");
}

class ShopScreenTest : public ShopFixture, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(ShopScreenTest, FullShopsLeaveTheOtherControlsFree) {
    const std::string size = fmt::format("{}x{}", GetParam().x, GetParam().y);
    UseScreenSize(GetParam());
    StartBattle(100, std::vector<uint32_t>(15, SWORD));
    // Relies on the sids from BRAM to CINDER being consecutive. The grade runs through 1 to 3, for
    // example 1 + 109 % 3 = 2, so equal heroes never meet and nothing merges.
    for (uint32_t sid = BRAM; sid <= CINDER; ++sid) {
        Self().ActorBag.AddItem({sid, static_cast<uint8_t>(1 + sid % 3)});
    }
    DealHeroes({BRAM, 109, ORLA, CINDER});
    Settle();
    Screenshot("shop_heroes_" + size);
    ExpectApartAndOnScreen(GetParam(),
                           {"tray", "bench", "open actor shop", "open item shop", "levelUp", "cancel rest"});

    Click("open item shop");
    Screenshot("shop_items_" + size);
    ExpectApartAndOnScreen(GetParam(), {"item shop/shop", "item shop/bag", "open item shop", "setting", "cancel rest"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopScreenTest, testing::Values(glm::ivec2(1024, 768), glm::ivec2(2400, 1080)));

} // namespace
} // namespace Testing
