/*
 * Plays a level from the home window to each of its ends that pays nothing: a defeat, quitting
 * through the settings, and a result that the server never receives. Setup logs in and starts the
 * level, so each test begins in the first rest. The checks cover what the result shows and that
 * the scene and the battle window are gone once the player is home.
 */
#include "battle/actors/BattleActor.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/modules/AllModuleDefines.h"
#include "screens/battle/BattleUI.h"
#include "tests/e2e/BattleScreenFixture.h"

namespace Testing {
namespace {

using namespace Game;

class BattleEnd : public BattleScreenFixture {
protected:
    void SetUp() override {
        StartAtHome();
        StartLevelFromHome();
    }
};

TEST_F(BattleEnd, ALostLevelPaysNothingAndLeadsHome) {
    Hire(0);
    Deploy({0, 0});
    // The lone hero is never reinforced, so the rounds go on until the level is lost.
    while (!Rounds().IsOver()) {
        BeginFight();
        FinishFight();
    }
    // Clicks as soon as the result appears. The battle must still be there, while the click in
    // GoHome a second later does lead home.
    ClickAt(CenterOf(WaitFor("defeat")));
    EXPECT_TRUE(BattleManager::Scene()) << "a click that was meant for the battle must not skip the result";

    Wait(1);
    Screenshot("battle_defeat");
    EXPECT_FALSE(IsShown("victory"));
    EXPECT_FALSE(IsShown("item container"));
    EXPECT_TRUE(ShowsText("Commander gains experience: <#00ff00>0</color>"));
    GoHome();
    EXPECT_FALSE(BattleManager::Scene());
    EXPECT_FALSE(AllModuleDefines::BattleUI().IsOpen());
}

TEST_F(BattleEnd, TheSettingsPauseAFightAndQuitIt) {
    Hire(0);
    Deploy({5, 3});
    BeginFight();
    Click("statistic button");
    Wait(2);
    Click("setting");
    // The scene's frame counter stands still while the settings are open, which is the proof of
    // the pause.
    const uint32_t frame = BattleManager::Scene()->Frame();
    Wait(0.5F);
    EXPECT_EQ(BattleManager::Scene()->Frame(), frame);
    Screenshot("battle_settings");

    Click("quit");
    WaitFor("battle level");
    EXPECT_FALSE(BattleManager::Scene());
    EXPECT_FALSE(AllModuleDefines::BattleUI().IsOpen());

    StartLevelFromHome();
    // A second battle must not inherit bars from the one that was quit.
    EXPECT_EQ(Window().HUDPool.ActiveCount(), 1) << "the Beacon's";
}

TEST_F(BattleEnd, AResultThatNeverReachedTheServerPromisesNothing) {
    BeginFight();
    // The server stops before the fight is decided, so the result cannot be delivered.
    StopServer();
    // A base without hit points loses the level in this fight, without playing further rounds.
    dynamic_cast<Battle::PVESceneScript&>(Rounds()).MainBase->Property.Store(Battle::BattleProperty::EName::Hp, 0);
    FinishFight();
    Wait(1);
    EXPECT_TRUE(IsShown("defeat"));
    EXPECT_FALSE(IsShown("spoils"));
}

} // namespace
} // namespace Testing
