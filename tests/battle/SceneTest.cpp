/*
 * Tests the ground that battles stand on: creating, finding and removing objects, the tiles they
 * hold, the events they raise, and the timers and cooldowns that run on frames. Many cases change
 * the scene from inside a callback, while it is being updated, because objects and timers must
 * stay consistent then. The last test plays whole battles and compares their states, which ties
 * the parts together: the same seed must give the same result.
 */
#include <optional>

#include "battle/bullets/BattleBullet.h"
#include "battle/core/BattleCooldown.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

using Testing::ErrorText;
using Frames = std::vector<uint32_t>;

/// A timer callback that notes the frames in which it ran.
struct Alarm {
    BattleScene& Scene;
    std::function<void()> Action = [] {};
    Frames Rang;

    // The callback holds this Alarm's address, so the Alarm must stay in place while a timer
    // refers to it. Two callbacks made from one Alarm are equal and name the same timer.
    BattleTimer::Callback Callback() { return {this, &Alarm::Ring}; }

    void Ring() {
        // The frame is noted before the action runs, so an action can tell its first firing by a
        // size of 1.
        Rang.push_back(Scene.Frame());
        Action();
    }
};

using SceneTest = BattleFixture;

TEST_F(SceneTest, UidsFollowTheChainOfCreators) {
    const auto& actor = Scene().CreateObject<BattleActor>();
    const auto& bullet = Scene().CreateObject<BattleBullet>(actor.Uid);
    // The parts are the object itself, its nearest actor, its direct creator and the root of the
    // chain. An actor is its own nearest actor, as in 4#4#2#1; an object with no actor in its
    // chain has 0 there, as in 5#0#5#5.
    EXPECT_EQ(actor.Uid.ToString(), "1#1#1#1");
    EXPECT_EQ(bullet.Uid.ToString(), "2#1#1#1");
    EXPECT_EQ(Scene().CreateObject<BattleObject>(bullet.Uid).Uid.ToString(), "3#1#2#1");
    EXPECT_EQ(Scene().CreateObject<BattleActor>(bullet.Uid).Uid.ToString(), "4#4#2#1");
    EXPECT_EQ(Scene().CreateObject<BattleObject>().Uid.ToString(), "5#0#5#5");
}

TEST_F(SceneTest, FindsAnObjectOnlyAsItsOwnClass) {
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    EXPECT_EQ(Scene().GetBattleObject<BattleActor>(1), &actor);
    EXPECT_EQ(Scene().GetBattleObject<BattleBullet>(1), nullptr);
    // With true as second argument a miss is an error instead of null, and a wrong class counts as
    // a miss.
    EXPECT_EQ(ErrorText([&] { Scene().GetBattleObject<BattleBullet>(1, true); }), "not found BattleObject uid:1");
}

TEST_F(SceneTest, AnObjectThatIsRefusedOrNeverAddedLeavesNothingBehind) {
    // The pool may already hold active actors, so the test compares with this count and not with
    // zero.
    const int activeBefore = BattlePool<BattleActor>::ActiveCount();
    const CaptureListener<AddObjectEvent> refusal(Scene(), [](auto&) { return false; });
    EXPECT_TRUE(Spawn(DUMMY_SID, {1, 1}).HasEnded());
    EXPECT_TRUE(Scene().BattleObjects().empty());
    // This also proves that the refused actor gave up the tile. The new actor holds it without
    // ever being added, and the next step takes back both tile and actor.
    ASSERT_TRUE(Scene().CreateObject<BattleActor>().SetPosition(HexMapPos{1, 1}));
    Step();
    EXPECT_EQ((Scene().Map[{1, 1}]), 0);
    EXPECT_EQ(BattlePool<BattleActor>::ActiveCount(), activeBefore);
}

TEST_F(SceneTest, RemovalCompletesEvenWhenAListenerThrowsAndTheTeamHasChanged) {
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1}, 3);
    const Quarn::Weak<BattleActor> handle = &actor;
    // The actor was listed under team 3. Removal has to find it there although its Team now says
    // 4.
    actor.Team = 4;
    const Listener<RemoveObjectEvent> failing(Scene(), [](auto&) { throw Quarn::Error("boom"); });
    // The exception reaches the caller, but only after the handle, the lists and the tile have
    // been cleared. A second removal then finds nothing and returns false.
    EXPECT_THROW(Scene().RemoveObject(actor.Uid.SelfUid), Quarn::Error);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Scene().BattleTeamObjects(3).empty());
    EXPECT_TRUE(Scene().BattleTypeObjects(EBattleObjectType::Actor).empty());
    EXPECT_FALSE(actor.SetPosition(HexMapPos{2, 2}));
    EXPECT_EQ(std::ranges::count(Scene().Map.Tiles(), BattleObject::HELD_TILE), 0);
    EXPECT_FALSE(Scene().RemoveObject(actor.Uid.SelfUid));
}

TEST_F(SceneTest, AnUpdateMayRemoveEveryObjectAndAddOthers) {
    Spawn(DUMMY_SID, {1, 1});
    Spawn(DUMMY_SID, {2, 1});
    Alarm alarm{Scene(), [&] {
                    // The timer belongs to actor 3, so the callback removes its own object along
                    // with the other two. The endless timer goes with it and rings once. The
                    // newcomer can use {1, 1} because the removal has already freed it.
                    for (const uint32_t uid : {1, 2, 3}) {
                        Scene().RemoveObject(uid);
                    }
                    Spawn(DUMMY_SID, {1, 1});
                }};
    Spawn(DUMMY_SID, {3, 1}).Timer.AddFrame(alarm.Callback(), 0, BattleTimer::FOREVER);
    const EventLog<DoBehaviorEvent> starts(Scene());
    Step(3);
    EXPECT_EQ(alarm.Rang.size(), 1);
    EXPECT_EQ(Scene().BattleObjects().size(), 1);
    EXPECT_EQ(starts.Count(), 1) << "only the newcomer starts to idle";
}

TEST_F(SceneTest, TheSceneHearsAnObjectsEventsUnlessTheObjectRefusesFirst) {
    BattleActor& guarded = Spawn(DUMMY_SID, {1, 1});
    BattleActor& other = Spawn(DUMMY_SID, {2, 1});
    int sceneCaptures = 0;
    // The condition is always true, so this listener accepts each change and merely counts it. The
    // object's own capture comes first: after its refusal the scene is neither asked nor told,
    // which leaves one count, from the other actor.
    const CaptureListener<PropertyChangeEvent> counter(Scene(), [&](auto&) { return ++sceneCaptures > 0; });
    const CaptureListener<PropertyChangeEvent> refusal(guarded, [](auto&) { return false; });
    const EventLog<PropertyChangeEvent> changes(Scene());
    SetProperty(guarded, EName::Hp, 1);
    SetProperty(other, EName::Hp, 2);
    EXPECT_EQ(guarded.Property[EName::Hp], 1000);
    EXPECT_EQ(sceneCaptures, 1);
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_EQ(changes.Records[0].NewValue, 2);
}

TEST_F(SceneTest, AnObjectHoldsOneTileAndStepsAsideOnlyWhenAsked) {
    Spawn(DUMMY_SID, {4, 4});
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    EXPECT_FALSE(actor.SetPosition(HexMapPos{1, 1}));
    EXPECT_FALSE(actor.SetPosition(HexMapPos{4, 4}));
    EXPECT_FALSE(actor.SetPosition(HexMapPos{-1, 0}));
    // A small move inside the held tile succeeds, whereas asking for the same tile by its
    // coordinates changes nothing and returns false.
    EXPECT_TRUE(actor.SetPosition(actor.Position() + 0.1F));
    EXPECT_EQ(actor.MapPosition(), (HexMapPos{1, 1}));

    // With true the actor takes a free tile near the occupied one, here {5, 4}. Its former tile is
    // released in the same move.
    EXPECT_TRUE(actor.SetPosition(HexMapPos{4, 4}, true));
    EXPECT_EQ(actor.Position(), Scene().Map.MapToWorldPos({5, 4}));
    EXPECT_EQ((Scene().Map[{1, 1}]), 0);
    EXPECT_EQ((Scene().Map[{5, 4}]), BattleObject::HELD_TILE);
}

TEST_F(SceneTest, TimersFireAsOftenAsAskedAndAreTheirOwnKeys) {
    BattleTimer& timer = Scene().GlobalTimer;
    Scene().SetFrame(100);
    Alarm once{Scene()};
    Alarm twice{Scene()};
    Alarm forever{Scene()};
    Alarm again{Scene()};
    again.Action = [&] { timer.AddFrame(again.Callback(), 25); };
    timer.AddFrame(once.Callback(), 5);
    // Adding the same callback again replaces the timer: it rings at 130, one second or 30 frames
    // after 100, and not at 105.
    timer.AddTime(once.Callback(), 1);
    timer.AddTime(twice.Callback(), BattleNumber(0.5), 2);
    timer.AddFrame(forever.Callback(), 20, BattleTimer::FOREVER);
    timer.AddFrame(again.Callback(), 1);
    Step(65);
    EXPECT_EQ(once.Rang, Frames{130});
    EXPECT_EQ(twice.Rang, (Frames{115, 130}));
    EXPECT_EQ(forever.Rang, (Frames{120, 140, 160}));
    // The timer renews itself from its own callback, each time 25 frames on: 101, 126, 151. The
    // next would be 176, beyond the 65 steps.
    EXPECT_EQ(again.Rang, (Frames{101, 126, 151}));
}

TEST_F(SceneTest, ATimerEndsWhenItsFiringLeavesACountOfZeroInItsOwnSlot) {
    BattleTimer& timer = Scene().GlobalTimer;
    using FirstFiring = std::function<void(Alarm&, Alarm&)>;
    const struct {
        const char* Name;
        int32_t Count;
        FirstFiring Action;
        size_t Firings;
        // Each firing lowers the count before the callback runs, and FOREVER starts at 0, so four
        // firings leave -4. An empty value means that the timer must be gone.
        std::optional<int32_t> CountLeft;
        size_t OtherFirings;
    } cases[] = {
        {"endless", BattleTimer::FOREVER, nullptr, 4, -4, 0},
        {"endless, renewed with 0", BattleTimer::FOREVER,
         [&](Alarm& self, Alarm&) { timer.AddFrame(self.Callback(), 1, BattleTimer::FOREVER); }, 1, std::nullopt, 0},
        {"last, adding another", 1,
         [&](Alarm&, Alarm& other) { timer.AddFrame(other.Callback(), 1, BattleTimer::FOREVER); }, 1, std::nullopt, 3},
        {"last, moving to a new slot", 1,
         [&](Alarm& self, Alarm& other) {
             // Removing itself frees the slot, which the other timer then takes before this one is
             // added again elsewhere. The check after the firing finds a count of 0 in the old
             // slot, but that belongs to the other endless timer, which must survive. The new one
             // fires three more times, hence -3.
             timer.Remove(self.Callback());
             timer.AddFrame(other.Callback(), 1, BattleTimer::FOREVER);
             timer.AddFrame(self.Callback(), 1, BattleTimer::FOREVER);
         },
         4, -3, 3},
    };
    for (const auto& [name, count, action, firings, countLeft, otherFirings] : cases) {
        Alarm self{Scene()};
        Alarm other{Scene()};
        self.Action = [&] {
            if (action && self.Rang.size() == 1) {
                action(self, other);
            }
        };
        timer.AddFrame(self.Callback(), 1, count);
        Step(4);
        EXPECT_EQ(self.Rang.size(), firings) << name;
        EXPECT_EQ(other.Rang.size(), otherFirings) << name;
        if (countLeft) {
            EXPECT_EQ(timer.GetData(self.Callback()).Count, *countLeft) << name;
        }
        // Remove() reports whether the timer still existed. It also clears the table for the next
        // case, since both alarms die with this iteration.
        EXPECT_EQ(timer.Remove(self.Callback()), countLeft.has_value()) << name;
        timer.Remove(other.Callback());
    }
}

TEST_F(SceneTest, ATimerCallbackMayGrowTheTableOrFail) {
    // Forty timers added from within a callback make the table grow while it is in use. The vector
    // is filled beforehand and never resized, so the addresses in the callbacks hold.
    std::vector<Alarm> others(40, Alarm{Scene()});
    Alarm first{Scene(), [&] {
                    for (Alarm& other : others) {
                        Scene().GlobalTimer.AddFrame(other.Callback(), 1);
                    }
                }};
    Scene().GlobalTimer.AddFrame(first.Callback(), 1);
    Step(3);
    EXPECT_EQ(first.Rang, Frames{2});
    EXPECT_TRUE(std::ranges::all_of(others, [](const Alarm& other) { return other.Rang == Frames{3}; }));

    first.Action = [] { throw Quarn::Error("boom"); };
    Scene().GlobalTimer.AddFrame(first.Callback(), 1);
    EXPECT_TRUE(ErrorText([&] { Step(); }).starts_with("timer invoke error:"));
}

TEST_F(SceneTest, APauseHoldsBackAnObjectsTimers) {
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    Alarm alarm{Scene()};
    actor.Timer.AddFrame(alarm.Callback(), 5);
    actor.PauseTime = BattleDef::FRAME_RATE_DELTA * 10;
    Step(20);
    // Without the pause the timer, set in frame 1, would ring in frame 6; ten paused frames move
    // it to 16.
    EXPECT_EQ(alarm.Rang, Frames{16});
}

TEST_F(SceneTest, ACooldownRunsOncePerAdditionAndNotWhileDisabled) {
    BattleCooldown cooldown(Scene());
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Step();
            cooldown.Update();
        }
    };
    for (const uint32_t key : {1, 1, 2}) {
        cooldown.Add(key, 1);
    }
    cooldown.Get(2).IsDisableTime = true;
    run(30);
    // Thirty frame steps fall 10 raw units short of a second because the frame time is rounded. It
    // takes the 31st step to use up an addition, and the second addition of key 1 then runs its
    // own 31.
    EXPECT_EQ(cooldown.GetTimeleft(1), BattleNumber::FromRaw(10));
    run(1);
    EXPECT_EQ(cooldown.GetAddCount(1), 1);
    run(31);
    EXPECT_FALSE(cooldown.IsContains(1));
    EXPECT_EQ(cooldown.GetTimeleft(2), 1);
}

TEST_F(SceneTest, TeamsBeyondTheMapsAnglesTakeTheLast) {
    EXPECT_EQ(BattleUtility::GetTeamDefaultAngle(ARENA_SID, 0), 0);
    EXPECT_EQ(BattleUtility::GetTeamDefaultAngle(ARENA_SID, BattleDef::ENEMY_TEAM), 180);
}

TEST(BattleTeammate, AlliancesHoldAndEndInBothDirections) {
    BattleTeammate table;
    table.AddTeammates(std::vector<uint8_t>{1, 2, 3});
    table.RemoveTeammate(1, 2);
    EXPECT_FALSE(table.IsTeammate(2, 1));
    EXPECT_TRUE(table.IsTeammate(3, 1));
    table.ClearTeammates(3);
    EXPECT_FALSE(table.IsTeammate(1, 3));
    // Once its last alliance has ended, a team has no entry at all rather than an empty one. A
    // team still counts as its own teammate without one.
    EXPECT_EQ(table.GetAllTeammates(2), nullptr);
    EXPECT_TRUE(table.IsTeammate(3, 3));
}

TEST_F(SceneTest, ABrawlDependsOnItsSeedAlone) {
    AddBullet(1, {{"MoveSpeed", "8"}, {"HitAction", "Trace"}});
    const Cells fighter = {{"MoveSpeed", "20000"}, {"AttackSpeed", "10000"}, {"Crit", "3000"}, {"DeathTime", "1"}};
    Cells archer = {{"AttackDistance", "5"}, {"AttackBullet", "1"}};
    archer.insert(archer.end(), fighter.begin(), fighter.end());
    AddActor(1, fighter);
    AddActor(2, archer);
    const auto play = [&](int32_t seed) {
        StartScene(ARENA_SID, {}, seed);
        for (int32_t i = 0; i < 12; ++i) {
            // Each pair of actors shares a row, one per team at opposite edges. The class changes
            // from row to row, so each side has three of both.
            Spawn(1 + i / 2 % 2, {i % 2 * 9, i / 2}, i % 2);
        }
        Step(30 * 40);
        // The text goes along with the hash so that a failed comparison shows how the states
        // differ.
        return std::pair(Scene().GetStateHash(), Scene().GetStateText());
    };
    const auto first = play(7);
    EXPECT_NE(Scene().BattleTeamObjects(0).empty(), Scene().BattleTeamObjects(1).empty()) << "one side has won";
    EXPECT_NE(play(8).first, first.first);
    // The replay with seed 7 has to be the last one played, because the lines below compare the
    // scene it leaves with the first hash.
    EXPECT_EQ(play(7), first);

    Scene().BattleObjects().front()->As<BattleActor>()->Property.Store(EName::Dodge, 1);
    EXPECT_NE(Scene().GetStateHash(), first.first);
}

} // namespace
} // namespace Battle
