/*
 * Follows items through the player's shop: offered, bought, sold, used, equipped and taken off
 * again. SetUp writes three item rows before StartPve builds the battle, so that its shop can
 * offer them. Tests then call the shop by index and check the player's item list, gold, bags and
 * actors. Items move between the list and the actors, so the position of an item changes with each
 * call that succeeds.
 */
#include <algorithm>
#include <set>

#include "battle/effects/BattleEffectScript.h"
#include "battle/items/BattleItemData.h"
#include "tests/battle/EconomyFixture.h"

namespace Battle {
namespace {

class ItemTest : public EconomyFixture {
protected:
    /// The three on sale, one of each quality.
    static constexpr uint32_t SWORD = 1001;
    static constexpr uint32_t CHARM = 1002;
    static constexpr uint32_t CROWN = 1003;

    void SetUp() override {
        AddItem(SWORD, "Equipable|Saleable", "AddProps[Values:PhysicalAttack=20,HpMax=50]");
        AddItem(CHARM, "Equipable|Saleable", "AddEffect[Sid:2001][Count:2]", 1);
        AddItem(CROWN, "Saleable", "", 2);
        StartPve();
    }

    static void AddItem(uint32_t sid, const std::string& type, const std::string& action, int quality = 0) {
        AddRow<BattleItemData>(sid, {{"Type", type}, {"Action", action}, {"Quality", std::to_string(quality)}});
    }

    BattlePlayerItemShop& Shop() { return Player().ItemShop; }
    std::vector<uint32_t>& Items() { return Player().Data.Items; }

    /// Gives the player a new item and nothing else.
    void Give(const std::string& type, const std::string& action) {
        // A fresh sid on each call keeps the rows of earlier items as they were.
        AddItem(++mLastSid, type, action);
        Items() = {mLastSid};
    }

    // True when the shop accepts the use and the item is also gone from the list. A false result
    // does not tell which of the two failed, so tests of refusals check the list as well.
    bool Use(const std::string& action, int64_t param = 0) {
        Give("None", action);
        return Shop().Use(0, param) && Items().empty();
    }

private:
    uint32_t mLastSid = 1100;
};

TEST_F(ItemTest, OffersKeepTheirSizeAndLimitRareItems) {
    std::set<int64_t> sizes;
    for (int i = 0; i < 200; ++i) {
        Shop().Refresh(1);
        // A 0 in the list marks an empty slot and does not count as an offer.
        sizes.insert(std::ssize(Shop().SellingItems) - std::ranges::count(Shop().SellingItems, 0U));
        EXPECT_LE(std::ranges::count(Shop().SellingItems, CROWN), 1);
    }
    EXPECT_EQ(sizes, (std::set<int64_t>{3, 4, 5}));

    // The upper end is left out, so {7, 8} means exactly seven offers. The weights ask for quality
    // 1 alone, yet the charm stops at three and swords fill the other four slots.
    BattleSettings::G().ItemShopRefreshCountRange = {7, 8};
    BattleSettings::G().ItemShopRefreshWeights[1] = {0, 100, 0};
    StartPve();
    Shop().Refresh(1);
    EXPECT_EQ(Shop().SellingItems, (std::vector{CHARM, CHARM, CHARM, SWORD, SWORD, SWORD, SWORD}));
    // This tier's weights never draw its own quality.
    Shop().Refresh(2);
    // One crown is present although it cannot be drawn, so the tier's own quality is granted once.
    EXPECT_EQ(Shop().SellingItems, (std::vector{CROWN, SWORD, SWORD, SWORD, SWORD, SWORD, SWORD}));
}

TEST_F(ItemTest, TheFirstOfferFollowsFromTheSeed) {
    BattleSettings::G().ItemShopRefreshWeights[0] = {40, 40, 20};
    // Returns a copy of the list, which stays valid when the next call starts another scene.
    const auto firstOffer = [this](int32_t seed) {
        return StartScene(ROUNDS_SID, {{}}, seed).Players[0]->ItemShop.SellingItems;
    };
    std::set<std::vector<uint32_t>> offers;
    for (int32_t seed = 0; seed < 8; ++seed) {
        EXPECT_EQ(firstOffer(seed), firstOffer(seed));
        offers.insert(firstOffer(seed));
    }
    // Equal offers for equal seeds would prove little if the seed had no effect.
    EXPECT_GT(offers.size(), 1U);
}

TEST_F(ItemTest, AnItemIsBoughtAtItsPriceAndSoldAtTheDiscount) {
    // Put on sale by hand, so the test does not depend on a draw. The crown costs 10 and brings
    // back 5.
    Shop().SellingItems[1] = CROWN;
    Player().SetGold(9);
    EXPECT_FALSE(Shop().Buy(1));
    Player().SetGold(10);
    EXPECT_TRUE(Shop().Buy(1));
    EXPECT_EQ(Shop().SellingItems[1], 0U);
    EXPECT_TRUE(Shop().Sell(0));
    EXPECT_EQ(Player().Gold(), 5);
    EXPECT_TRUE(Items().empty());
}

TEST_F(ItemTest, RunesActWhenTheBattleIsBuiltAndUnknownItemsDoNoHarm) {
    AddItem(1201, "ImmediateUse", "AddGold[Value:7]");
    AddItem(1202, "ImmediateUse", "AddActor[Sid:101]");
    // The two rune sids act at once and leave the list. The three 1202 give three copies of
    // HERO_A, which merge into one of star 2 at the front of the bag. The sword waits for a
    // player, and 4711, which has no row, stays where it is and can be neither sold nor used.
    StartPve("[Enemys:9000]", {.Items = {1201, SWORD, 1202, 1202, 4711, 1202}});
    EXPECT_EQ(Player().Gold(), 15 + ROUND_PAY + 7);
    EXPECT_EQ(Player().ActorBag.IndexOf({HERO_A, 2}), 0);
    EXPECT_EQ(Items(), (std::vector<uint32_t>{SWORD, 4711}));
    EXPECT_FALSE(Shop().Sell(1) || Shop().Use(1, 0));
}

TEST_F(ItemTest, ConsumablesDoWhatTheirActionsSay) {
    const BattleActor& hero = Place(HERO_A, {1, 1});
    EXPECT_TRUE(Use("AddEffect[Sid:2001][Count:3]", hero.Uid.SelfUid));
    EXPECT_EQ(hero.Effect.Find(MARK)->StacksCount, 3);
    EXPECT_TRUE(Use("RemoveEffect[Sid:2001]", hero.Uid.SelfUid));
    EXPECT_EQ(hero.Effect.Find(MARK), nullptr);

    EXPECT_TRUE(Use("RefreshActorShop[MaxQualityCount:2]"));
    EXPECT_EQ(Player().ActorShop.Products[1], RARE_HERO);
    EXPECT_EQ(std::ranges::count(Player().ActorShop.Products, RARE_HERO), 2);

    // Draws that miss every weight leave the bought slots empty.
    BattleSettings::G().LevelActorShopRefreshQualityWeights[0] = {0, 0};
    // Emptied first, so the single RARE_HERO expected below must come from the item's own
    // guarantee and not from earlier products.
    Player().ActorShop.Products = {};
    EXPECT_TRUE(Use("RefreshActorShop[MaxQualityCount:1]"));
    EXPECT_EQ(Player().ActorShop.Products, (std::array<uint32_t, 4>{RARE_HERO}));

    EXPECT_TRUE(Use("AddLevel[Value:9]"));
    EXPECT_TRUE(Use("AddPopulation[Value:1]"));
    EXPECT_EQ(Player().MaxPopulations(), 11);
}

TEST_F(ItemTest, EquipmentGivesItsBonusAndTakesItBackEvenFromTheDead) {
    BattleActor& hero = Place(HERO_A, {1, 1});
    const EventLog<ActorEquipEvent> equips(hero);
    Items() = {SWORD, CHARM, SWORD};
    // The first call takes the sword, which moves the charm to index 0 for the second. The last
    // sword then finds both equipment slots taken.
    EXPECT_TRUE(Shop().Equip(0, 0) && Shop().Equip(0, 0));
    EXPECT_FALSE(Shop().Equip(0, 0));
    EXPECT_EQ(equips.Records.at(1).EquipIndex, 1);
    EXPECT_EQ(hero.Property[EName::PhysicalAttack], 120);
    EXPECT_EQ(hero.Effect.Find(MARK)->StacksCount, 2);

    EXPECT_TRUE(Shop().Unequip(1, 0));
    EXPECT_FALSE(Shop().Unequip(1, 0));
    EXPECT_EQ(hero.Effect.Find(MARK), nullptr);
    Kill(hero);
    Step(2);
    // Works on a dead actor too, and the bonus of 20 attack and 50 HpMax is taken back in full.
    // The items return to the end of the list, first the charm and then this sword.
    EXPECT_TRUE(Shop().Unequip(0, 0));
    EXPECT_EQ(hero.Property[EName::PhysicalAttack], 100);
    EXPECT_EQ(hero.Property[EName::HpMax], 1000);
    EXPECT_EQ(Items(), (std::vector{SWORD, CHARM, SWORD}));

    EXPECT_TRUE(Shop().Equip(0, 0));
    // The actor is dead and wears a sword again here, and removing it must cope with both.
    EXPECT_NO_THROW(Player().RemoveFightingActor(0, true));
}

TEST_F(ItemTest, AnItemThatCannotApplyIsKept) {
    Place(HERO_A, {1, 1});
    // The first item has a type that cannot be worn; the others can be, but their actions give
    // nothing to wear. A refusal must leave the item in the list.
    for (const auto& [type, action] : {std::pair{"ActorConsumable", "AddEffect[Sid:2001]"},
                                       {"Equipable", ""},
                                       {"Equipable", "AddGold[Value:1]"},
                                       {"Equipable", "AddLevel[Value:1]"},
                                       {"Equipable", "RemoveEffect[Sid:2001]"}}) {
        Give(type, action);
        EXPECT_FALSE(Shop().Equip(0, 0)) << action;
        EXPECT_EQ(Items().size(), 1U);
    }
    for (const char* action :
         {"", "AddEffect[Sid:2001]", "RemoveEffect[Sid:2001]", "AddProps[Values:Hp=1]", "AddActor[Sid:555]"}) {
        // No object has the uid 4711, so the two effect actions find no target. Sid 555 has no
        // actor row.
        EXPECT_FALSE(Use(action, 4711)) << action;
        EXPECT_EQ(Items().size(), 1U);
    }
}

} // namespace
} // namespace Battle
