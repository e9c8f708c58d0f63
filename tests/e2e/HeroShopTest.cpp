/*
 * Plays the hero shop of a battle with clicks and drags, and compares the bench, the gold and the
 * screen with what should have come of them. Gold, offers and bench are set directly in the
 * battle's state, so a test begins from an exact situation. Several tests change that state while
 * a page is open or a hero is being carried, since the interface then holds on to something that
 * is no longer true.
 */
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "tests/e2e/ShopFixture.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using Game::BattleManager;

class HeroShopTest : public ShopFixture {
protected:
    // Puts heroes into the bag without buying them, then lets half a second pass for the interface
    // to follow.
    void Seat(const std::vector<Hero>& heroes) {
        for (const Hero hero : heroes) {
            Self().ActorBag.AddItem(hero);
        }
        Wait(0.5F);
    }

    std::string BenchOrder() {
        std::string order;
        for (const auto& item : WaitFor("bagContent").Children()) {
            order += item->Name() + " ";
        }
        return order;
    }
};

TEST_F(HeroShopTest, TheLastCoinBuysAndOneLessFlashesTheGold) {
    StartBattle(0);
    DealHeroes({BRAM, WICK, PIP, RUSK});
    const auto flashesGold = [&](const std::string& button) {
        // Not the fixture's Click, which settles afterwards: the swelling could be over before it
        // is measured.
        Player::Click(WaitFor(button));
        Step(3);
        const bool isSwollen = WaitFor("basicInfo/gold").LocalScale().x > 1;
        Wait(1);
        return isSwollen;
    };

    // One coin short of the price, so the coin added below makes exactly enough.
    Self().SetGold(Settings().ActorQualityPrices[0] - 1);
    EXPECT_TRUE(flashesGold("product 2/buy"));
    Self().AddGold(1);
    EXPECT_FALSE(flashesGold("product 2/buy"));
    // Products count from 0, so product 2 is the third hero dealt, Pip.
    EXPECT_EQ(Bench(), (std::vector<Hero>{{PIP, 1}}));
    EXPECT_TRUE(IsShown("product 2/sold"));
    EXPECT_EQ(FindAll("products/sold").size(), 1U);
    EXPECT_TRUE(IsShown("product 3/tips")) << "Rusk and Pip are a composition";
    EXPECT_EQ(FindAll("products/tips").size(), 1U);

    Self().SetGold(Settings().ActorShopRefreshPrice - 1);
    EXPECT_TRUE(flashesGold("actor shop/refresh"));
    Self().AddGold(1);
    EXPECT_FALSE(flashesGold("actor shop/refresh"));
    EXPECT_EQ(Self().Gold(), 0);
    EXPECT_FALSE(IsShown("products/sold"));
}

TEST_F(HeroShopTest, AReopenedShopCatchesUpWithWhatItMissed) {
    StartBattle(0);
    Seat({{BRAM, 1}, {WICK, 1}, {BRAM, 1}, {PIP, 1}});
    EXPECT_EQ(BenchOrder(), "101 101 102 105 ");

    ClickAt(PointOf({8, 0}));
    EXPECT_FALSE(IsShown("actor shop"));
    // Index 1 goes by the order of seating and means Wick, though the bench showed a second Bram
    // there; 102 is missing below.
    Self().ActorBag.RemoveItem(1, false);
    // The third Bram completes a set: three with one star become the single 101 with two.
    Seat({{ORLA, 1}, {BRAM, 1}});
    Battle::BattleSettings::G().LevelActorShopRefreshQualityWeights[1] = {53, 42, 5};
    Self().SetLevel(1);

    Click("open actor shop");
    EXPECT_EQ(TextOf("bagContent/101/star"), "2★");
    EXPECT_EQ(BenchOrder(), "101 105 110 ");
    EXPECT_EQ(TextOf("oddstips"), "Common:52% Rare:42% Epic:5% ") << "53 / 100 * 100 falls short in a float";
}

TEST_F(HeroShopTest, ADropIsRefusedOnATakenTileOverThePopulationAndInAFight) {
    StartBattle(0);
    Seat({{BRAM, 1}, {WICK, 1}, {PIP, 1}});
    Drag(PointOnBench(BRAM), PointOf({2, 3}));
    // Bram holds this tile already, so Wick has to return to the bench.
    Drag(PointOnBench(WICK), PointOf({2, 3}));
    Drag(PointOnBench(WICK), PointOnBench(PIP));
    EXPECT_EQ(Bench().size(), 2U);
    EXPECT_EQ(BattleManager::Raycaster().Target, nullptr);

    // Cancels the level's own allowance, which leaves room for 0. Bram on the board and Wick make
    // 2, hence "2 more".
    Self().SetAdditionPopulations(-Settings().LevelPopulations[0]);
    Drag(PointOnBench(WICK), PointOf({2, 1}));
    EXPECT_TRUE(ShowsText("That is 2 more"));
    Screenshot("shop_population_limit");
    Self().SetAdditionPopulations(0);

    const int actorCount = BattleManager::ActorRoot().ChildCount();
    PickUp(PointOnBench(WICK));
    CarryTo(PointOf({2, 1}));
    // The carried hero has a model of its own, which is the one more.
    EXPECT_EQ(BattleManager::ActorRoot().ChildCount(), actorCount + 1);
    const Game::Weak<Node> model = BattleManager::Raycaster().Target;
    // Lets the rest run out while the hero is still in the hand; the weak pointer then shows that
    // the model was destroyed.
    Rounds().RestTimeout = 1;
    Wait(1.5F);
    EXPECT_EQ(model, nullptr);
    EXPECT_FALSE(IsShown("actor sell"));
    Drop();

    Click("open actor shop");
    Drag(PointOnBench(WICK), PointOf({2, 1}));
    EXPECT_EQ(Bench().size(), 2U);
}

TEST_F(HeroShopTest, NothingIsBoughtOrSoldThroughAnIndexThatHasChangedItsMeaning) {
    StartBattle(500);
    DealHeroes({BRAM, BRAM, BRAM, BRAM});
    Click("product 0/name");
    Screenshot("shop_hero_page");
    // The open page was made for Bram, and product 0 is now Wick: the button must not buy him
    // unseen.
    DealHeroes({WICK, WICK, WICK, WICK});
    Click("button 0");
    EXPECT_TRUE(Bench().empty());
    Click("product 0/name");
    Click("button 0");
    ASSERT_EQ(Bench(), (std::vector<Hero>{{WICK, 1}}));

    ClickAt(PointOnBench(WICK));
    Screenshot("shop_bench_page");
    // Index 0 passes from Wick to Pip under the open page, whose button must not sell Pip.
    Self().ActorBag.RemoveItem(0, false);
    Seat({{PIP, 1}});
    Click("button 0");
    ASSERT_EQ(Bench(), (std::vector<Hero>{{PIP, 1}}));

    PickUp(PointOnBench(PIP));
    const Vec2 sellArea = PointOfSellArea();
    CarryTo(sellArea);
    // Two more merge with the carried Pip into one with two stars, which the drop must not sell.
    Seat({{PIP, 1}, {PIP, 1}});
    Drop();
    ASSERT_EQ(Bench(), (std::vector<Hero>{{PIP, 2}}));

    ClickAt(PointOnBench(PIP));
    // On a page opened for the present hero the same button does sell, so the refusals above were
    // not a dead button.
    Click("button 0");
    EXPECT_TRUE(Bench().empty());
}

TEST_F(HeroShopTest, TheBattleMayBeClearedDuringADragAndUnderAnOpenPage) {
    StartBattle(500);
    Seat({{BRAM, 1}});
    PickUp(PointOnBench(BRAM));
    CarryTo(PointOf({2, 3}));
    BattleManager::Clear();
    // The pointer is released when the battle it picked the hero from is gone.
    Drop();
    Click("open actor shop");
    EXPECT_FALSE(IsShown("actor shop"));

    StartBattle(500);
    Seat({{BRAM, 1}});
    ClickAt(PointOnBench(BRAM));
    BattleManager::Clear();
    // The page has outlived its battle, and its button must not bring up a message.
    Click("button 0");
    EXPECT_FALSE(IsShown("MsgBoxUI"));
}

} // namespace
} // namespace Testing
