/*
 * Checks the life of a battle from its load to its clearing: how frame time becomes battle steps,
 * how pauses add up, what the debug settings change, and what remains after Clear. The manager's
 * state is static, so leftovers of one battle would show in the next. Clear is therefore called
 * during loading, in mid-drag, under an open box and from inside a battle event, with
 * ExpectNothingIsLeft after it.
 */
#include "battle/commands/BattleCommander.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/PlainPlayers.h"
#include "client/battle/StepClock.h"
#include "client/battle/debug/BattleDebugHexMapRenderer.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/HexMapRenderer.h"
#include "engine/audio/AudioPlaying.h"
#include "platform/scene/Time.h"
#include "tests/e2e/field/FieldFixture.h"
#include "tests/support/Player.h"
#include "tools/sim/ScriptedPlayer.h"

namespace Testing {
namespace {

using namespace Game;
using Platform::FrameLoop;

TEST(StepClockTest, KeepsItsRemainderInTenThousandthsOfASecond) {
    const struct {
        float FrameSeconds;
        std::vector<int> Steps;
        float Left;
    } cases[] = {
        {1.0F / 60, {0, 1, 0, 1, 0, 1}, 0},
        {1.0F / 30, {1, 1, 1}, 0},
        {0.1F, {2}, 0.0333F},
        {1, {29}, 0.033F},
    };
    // One clock runs through all frames of a case, so what one frame leaves counts in the next: at
    // 1/60 of a second, each second frame gives a step. A single frame of one second gives 29
    // steps and leaves 0.033.
    for (const auto& [frameSeconds, expected, left] : cases) {
        StepClock clock;
        std::vector<int> steps(expected.size());
        for (int& count : steps) {
            clock.Add(frameSeconds);
            while (clock.TakeInterval()) {
                ++count;
            }
        }
        EXPECT_EQ(steps, expected) << frameSeconds;
        EXPECT_NEAR(clock.Seconds(), left, 1e-6F) << frameSeconds;
    }
}

class BattleManagerTest : public FieldFixture {
protected:
    static std::string Music() {
        const auto stack = Quarn::Audio::PlayingBackgroundMusics();
        EXPECT_LE(stack.size(), 1U);
        return stack.empty() ? "" : stack.back()->Source().Clip->Name();
    }

    static void StartAnother() { BattleManager::Start(EASY_LEVEL, Battle::PlainPlayers(EASY_LEVEL), 0, 1); }

    /// The battle window is left open for a while, as it is until the home window has loaded.
    void ExpectNothingIsLeft() {
        Step(3);
        EXPECT_FALSE(BattleManager::Scene());
        EXPECT_EQ(BattleManager::SelfPlayerIndex(), -1);
        EXPECT_EQ(BattleManager::PauseUpdateCount(), 0);
        EXPECT_FALSE(BattleManager::Raycaster().Target || BattleManager::Raycaster().IsDragging);
        // The camera is expected to be gone only once the screen has settled, unlike the state
        // above, which is checked after three frames.
        Settle();
        EXPECT_FALSE(BattleCamera::Inst);
        for (const Node* root :
             {&BattleManager::ActorRoot(), &BattleManager::BulletRoot(), &BattleManager::EffectRoot()}) {
            EXPECT_EQ(root->ChildCount(), 0);
        }
    }

    void StartFight() {
        AddHero(BRAM, {5, 3});
        AddHero(PIP, {4, 2});
        AddHero(WICK, {4, 4});
        BattleManager::PushCommand(Battle::ImmediateFireCommand());
    }
};

TEST_F(BattleManagerTest, APauseStopsTheBattleAndIsNotMadeUpFor) {
    StartBattle();
    BattleManager::Resume();
    EXPECT_EQ(BattleManager::PauseUpdateCount(), 0);

    // Pauses are counted, so two of them need two resumes, while the resume above left the count
    // at zero. Ten steps make five battle frames here; the twenty steps spent paused add none.
    BattleManager::Pause();
    BattleManager::Pause();
    const uint32_t frame = Scene().Frame();
    Step(10);
    BattleManager::Resume();
    Step(10);
    EXPECT_EQ(Scene().Frame(), frame);

    BattleManager::Resume();
    Step(10);
    EXPECT_EQ(Scene().Frame(), frame + 5);
}

TEST_F(BattleManagerTest, TheDebugToolsHoldTheFirstRestAndMarkTakenTiles) {
    BeginLoading({.SceneSid = EASY_LEVEL, .PlayerDatas = {{.Level = 3}}, .InfinityFirstRestTime = true});
    WaitForStartup();
    AddHero(BRAM, {2, 0});
    BattleManager::SceneView()->AddComponent<BattleDebugHexMapRenderer>();
    Wait(0.6F);
    EXPECT_EQ(Self().Level(), 3);
    EXPECT_GT(Rounds().RestTimeout, 86000);
    // The hero on {2, 0} takes index 2, while index 1 is a free tile.
    EXPECT_EQ(BattleManager::HexMapRenderer().Colors[1], ToVec4(Platform::Colors::WHITE));
    EXPECT_EQ(BattleManager::HexMapRenderer().Colors[2], ToVec4(Platform::Colors::RED));
}

TEST_F(BattleManagerTest, AWholeBattleKeepsAViewForEachObjectAndStopsAtGameOver) {
    BeginLoading({.SceneSid = 1});
    WaitForStartup();
    Settle();
    EXPECT_NE(Music().find("battle"), std::string::npos);

    struct Watcher : Quarn::Tracked {
        void OnGameOver(const Battle::BattleGameOverEvent&) { Frame = Scene().Frame(); }
        // Stays 0 until the event arrives, and the loop below runs for as long as it does.
        uint32_t Frame = 0;
    } over;
    Scene().Listen(&over, &Watcher::OnGameOver);
    // The launcher's account is not logged in, so the report of the result could only be refused.
    StopServer();
    while (over.Frame == 0) {
        if (auto command = NextScriptedCommand(Scene(), 0)) {
            BattleManager::PushCommand(std::move(command));
        }
        FrameLoop::Step(Platform::Time::MAX_DELTA);
        // Checked after every frame, so a view that comes late or outlives its object stops the
        // test at once.
        ASSERT_EQ(BattleManager::ObjectViews().Count(), std::ssize(Scene().BattleObjects()));
    }
    // Lifts any pause, so that the frame count stands still because the game is over and for no
    // other reason.
    BattleManager::SetPauseUpdateCount(0);
    Step(10);
    EXPECT_EQ(Scene().Frame(), over.Frame);
    for (const Battle::BattleObject* object : Scene().BattleTypeObjects(BattleActor::TYPE)) {
        const BattleActor& actor = *object->As<BattleActor>();
        EXPECT_EQ(ViewOf(actor).AnimName(), actor.Property[Battle::BattleProperty::EName::Hp] > 0 ? "idle" : "death");
    }

    BattleManager::Clear();
    ExpectNothingIsLeft();
    EXPECT_NE(Music().find("lobby"), std::string::npos);
}

TEST_F(BattleManagerTest, ClearIsSafeInEveryFrameOfTheLoadAndTheNextBattleWorks) {
    BeginLoading({.SceneSid = EASY_LEVEL});
    bool hadStartedUp = false;
    // The waits grow as 0, 1, 2, 4, 7, 11, 17 frames, so the beginning of the load is sampled most
    // closely. Each pass leaves a new battle loading for the next one to clear. The pass that sees
    // the start-up is the last, and the battle it leaves is played on below.
    for (int frames = 0; !hadStartedUp; frames += 1 + frames / 2) {
        Step(frames);
        hadStartedUp = BattleManager::HasStartedUp();
        BattleManager::Clear();
        BattleManager::Clear();
        ExpectNothingIsLeft();
        StartAnother();
    }
    WaitForStartup();
    StartFight();
    WaitUntil([] { return BattleManager::BulletRoot().ChildCount() > 0; }, "a shot");
}

TEST_F(BattleManagerTest, ClearIsSafeInMidDragUnderABoxAndInsideAStep) {
    StartBattle();
    AddHero(BRAM, {3, 1});
    Settle();
    Player::Press(PointOf({3, 1}));
    Player::MoveTo(PointOf({5, 1}));
    ASSERT_TRUE(BattleManager::Raycaster().IsDragging);
    // The battle goes while it is paused and the button is down. Neither the pause count nor the
    // drag may outlast it, and the release arrives with no scene behind it.
    BattleManager::Pause();
    BattleManager::Clear();
    Player::Release({600, 300});
    ExpectNothingIsLeft();

    StartAnother();
    WaitForStartup();
    AddHero(BRAM, {3, 1});
    Settle();
    ClickAt(PointOf({3, 1}));
    WaitForText("Sell ");
    BattleManager::Clear();
    ExpectNothingIsLeft();
    // If the box has outlived the battle, its button is pressed with the hero and the scene
    // already gone.
    if (AllModuleDefines::MsgBox().IsOpen()) {
        ClickText("Sell ");
    }

    StartAnother();
    WaitForStartup();
    StartFight();
    struct Quitter : Quarn::Tracked {
        // Clears the battle from inside the event, so the scene is taken away in the middle of its
        // own step.
        void OnHit(const Battle::HitTargetEvent&) { BattleManager::Clear(); }
    } quitter;
    Scene().Listen(&quitter, &Quitter::OnHit, -1);
    WaitUntil([] { return !BattleManager::Scene(); }, "the first hit");
    ExpectNothingIsLeft();
}

} // namespace
} // namespace Testing
