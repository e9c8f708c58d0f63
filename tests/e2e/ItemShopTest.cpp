/*
 * Plays the item shop in a running battle and checks both the screen and the player's own data.
 * StartInItemShop gives gold and a bag, puts two heroes of the player on the field and opens the
 * shop; the tests then carry or click items by their index in the bag. That index shifts when an
 * item before it is sold, so the last test sells from under an open drag or page.
 */
#include "battle/actors/BattleActor.h"
#include "client/battle/BattleManager.h"
#include "client/battle/views/BattleActorView.h"
#include "tests/e2e/ShopFixture.h"

namespace Testing {
namespace {

using Game::BattleActorView;
using Game::BattleManager;
using Sids = std::vector<uint32_t>;

class ItemShopTest : public ShopFixture {
protected:
    /// With two heroes on the field.
    void StartInItemShop(int32_t gold, Sids items = {}) {
        StartBattle(gold, std::move(items));
        AddHero(BRAM, {2, 1});
        AddHero(BRAM, {5, 1});
        Click("open item shop");
    }

    static const Sids& Items() { return Self().Data.Items; }
    static uint32_t Worn(int32_t fighter) { return Self().GetFightingActor(fighter).Equipment.Items[0]; }

    static bool IsLit(int32_t fighter) {
        const auto& view = dynamic_cast<BattleActorView&>(*BattleManager::FindView(Self().FightingActors[fighter].Uid));
        return view.BodyMat()->GetFloat(BattleActorView::SHADER_HIT) == 1;
    }
};

TEST_F(ItemShopTest, EachTierShowsItsOddsAndRefreshesAtItsPrice) {
    StartInItemShop(500);
    ASSERT_EQ(std::ssize(Settings().ItemShopRefreshPrices), WaitFor("refresh quality").ChildCount());
    EXPECT_FALSE(IsShown("combine"));

    Click(WaitFor("refresh quality").Child(2));
    EXPECT_EQ(TextOf("odds info"), "Common 10.00%，Rare 35.00%，Epic 40.00%，Legendary 15.00%");
    Click("item shop/refresh");
    EXPECT_EQ(Self().Gold(), 500 - Settings().ItemShopRefreshPrices[2]);

    Click("combine");
    Screenshot("shop_combine");
    Click("button 1");
    EXPECT_TRUE(ShowsText("开发中"));
}

TEST_F(ItemShopTest, OnlyTheHeroUnderADraggedItemIsLitAndOnlyOwnHeroesWearEquipment) {
    StartInItemShop(0, {POUCH, SWORD});
    PickUp(PointInBag(0));
    EXPECT_TRUE(IsShown("item shop/shop")) << "an item for the player is not dragged";
    Drop();

    PickUp(PointInBag(1));
    CarryTo(PointOfFighter(0));
    EXPECT_TRUE(IsLit(0));
    CarryTo(PointOfFighter(1));
    EXPECT_FALSE(IsLit(0));
    EXPECT_TRUE(IsLit(1));
    CarryTo(PointOf({0, 3}));
    EXPECT_FALSE(IsLit(1));
    Drop();
    EXPECT_EQ(Items(), (Sids{POUCH, SWORD})) << "the beacon is no hero";
}

TEST_F(ItemShopTest, ACommandFollowsItsItemOrIsNotSent) {
    StartInItemShop(500, {TONIC, TONIC, SWORD, BUCKLER, DAWNBLADE, POUCH});
    PickUp(PointInBag(2));
    CarryTo(PointOfFighter(0));
    // Both tonics go while the sword is held, which moves it from index 2 to 0. Index 2 is then
    // the dawnblade, which a command sent by the old index would equip.
    Self().ItemShop.Sell(0);
    Self().ItemShop.Sell(0);
    Drop();
    EXPECT_EQ(Worn(0), SWORD);

    PickUp(PointInBag(0));
    CarryTo(PointOfFighter(1));
    Self().ItemShop.Sell(0);
    EXPECT_FALSE(IsLit(1));
    Drop();
    EXPECT_EQ(Worn(1), 0U);

    ClickAt(PointInBag(0));
    // The page is that of the dawnblade; once it is sold, index 0 is the pouch, which button 0
    // must not touch.
    Self().ItemShop.Sell(0);
    Click("button 0");
    EXPECT_EQ(Items(), Sids{POUCH});

    DealItems({SWORD});
    Click(*Goods(0).FindChild("item"));
    // The open page is still that of the sword, so button 0 must not buy the dawnblade now in its
    // place. The 0 takes no place among the goods: Goods(1) below is the buckler, dealt third.
    DealItems({DAWNBLADE, 0, BUCKLER});
    Click("button 0");
    EXPECT_EQ(Items(), Sids{POUCH});

    Click(*Goods(1).FindChild("item"));
    Click("button 0");
    EXPECT_EQ(Items(), (Sids{POUCH, BUCKLER}));
    EXPECT_TRUE(Goods(1).FindChild("sold")->IsActive());

    const int32_t gold = Self().Gold();
    ClickAt(PointInBag(1));
    const std::string label = TextOf("button 0");
    Click("button 0");
    EXPECT_EQ(Items(), Sids{POUCH});
    // The space makes the whole number count: a gain of 5 must not match a label that ends in 15.
    EXPECT_TRUE(label.ends_with(" " + std::to_string(Self().Gold() - gold))) << label;
}

} // namespace
} // namespace Testing
