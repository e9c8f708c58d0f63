/*
 * Plays the tutorial as a new account, once to victory and once to defeat. Begin() leads from
 * registration into the battle, and ReadTip() then takes each tip in turn, checking that the
 * battle stands still while a tip is shown and runs on afterwards. The steps depend on each other:
 * the shop's offers are fixed for the tutorial, and each purchase and placement prepares the next
 * tip.
 */
#include "client/battle/BattleManager.h"
#include "screens/battle/BattleGuiderUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/boxes/Holdings.h"
#include "tests/e2e/BattleScreenFixture.h"

namespace Testing {
namespace {

using namespace Game;
using Offer = decltype(Battle::BattlePlayerActorShop::Products);

class Tutorial : public BattleScreenFixture {
protected:
    void Begin() {
        StartAsNewPlayer();
        Click("sure");
        WaitForBattle();
    }

    // The second of waiting is needed because a fresh tip ignores clicks. The pause count has to
    // be back at 0 after the click, or the battle would stand still for good.
    void ReadTip(const std::string& tip, const std::string& screenshot = {}) {
        WaitFor("guider/" + tip);
        Wait(1);
        EXPECT_GT(BattleManager::PauseUpdateCount(), 0) << tip;
        if (!screenshot.empty()) {
            Screenshot(screenshot);
        }
        Click("guider/tips");
        EXPECT_EQ(BattleManager::PauseUpdateCount(), 0) << tip;
    }

    void RefreshShop() {
        Click("actor shop/refresh");
        Settle();
    }
};

TEST_F(Tutorial, ANewPlayerIsLedToVictoryAndFindsTheRewardsInTheBag) {
    Begin();
    ClickAt(CenterOf(WaitFor("guider")));
    EXPECT_TRUE(Window().GuiderUI->IsTipShown()) << "a tip cannot be clicked away at once";
    ReadTip("hire", "tutorial_1_hire");
    // Compared slot by slot, as the guide relies on these exact offers and not on chance.
    EXPECT_EQ(Self().ActorShop.Products, (Offer{RUSK, PIP, RUSK, RUSK}));
    Hire(0);
    ReadTip("place", "tutorial_2_place");
    for (const int slot : {1, 2, 3}) {
        Hire(slot);
    }
    Deploy({3, 3});
    // One hero on the field must leave the player time for the second. Once that one stands, the
    // rest is cut to 5 seconds or less.
    EXPECT_GT(Rounds().RestTimeout, 5);
    Deploy({3, 2});
    EXPECT_LE(Rounds().RestTimeout, 5);
    FinishFight();

    ReadTip("grow", "tutorial_3_grow");
    RefreshShop();
    EXPECT_EQ(Self().ActorShop.Products, (Offer{RUSK, RUSK, RUSK, PIP}));
    for (const int slot : {0, 1, 2}) {
        Hire(slot);
    }
    // Noted after the purchases, so that just the income of the round lies between this and the
    // check below.
    const int32_t saved = Self().Gold();
    BeginFight();
    FinishFight();

    constexpr int32_t PAY_BETWEEN_ROUNDS = 100;
    ReadTip("equip", "tutorial_4_equip");
    // The pay is added first and then half of the sum on top: 41 saved gives 141 * 3 / 2 = 211,
    // rounded down.
    EXPECT_EQ(Self().Gold(), (saved + PAY_BETWEEN_ROUNDS) * 3 / 2);
    Click("levelUp");
    Deploy({3, 4});
    RefreshShop();
    EXPECT_EQ(Self().ActorShop.Products, (Offer{RUSK, RUSK, LILY, WICK}));
    RefreshShop();
    EXPECT_EQ(std::ranges::count(Self().ActorShop.Products, RUSK), 0);
    FightToTheEnd();

    Screenshot("tutorial_5_victory");
    EXPECT_TRUE(IsShown("victory"));
    EXPECT_EQ(FindAll("item container/item").size(), 2);
    EXPECT_TRUE(ShowsText("Pip gains experience: <#00ff00>30</color>"));
    GoHome();
    Click("bag");
    ClickText("Equipment");
    Screenshot("tutorial_6_bag");
    // The two items shown at the victory must have reached the account, one of each.
    for (const uint32_t reward : {1001, 1002}) {
        EXPECT_EQ(Holdings::ItemCount(reward), 1);
    }
}

TEST_F(Tutorial, ALostOneEndsWithAHintAndIsNotGivenAgain) {
    Begin();
    ReadTip("hire");
    // No hero has been hired, so the fight is lost.
    FightToTheEnd();
    Screenshot("tutorial_lost");
    EXPECT_TRUE(ShowsText("建议重新尝试"));
    ClickAt({10, 10});
    GoHome();

    // The same account starts a battle again, and now neither the guide nor its pause may appear,
    // although the first one was lost.
    StartLevelFromHome();
    EXPECT_FALSE(IsShown("guider"));
    EXPECT_EQ(BattleManager::PauseUpdateCount(), 0);
}

} // namespace
} // namespace Testing
