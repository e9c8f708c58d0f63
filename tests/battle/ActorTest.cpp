/*
 * Runs actors in a scene frame by frame and checks their properties, behaviours, movement, attacks
 * and skills. A puppet has its AI switched off, so a test starts its behaviours by hand; a fighter
 * keeps its AI and finds its own targets. Dummies serve as targets and obstacles. Listeners record
 * events with the frame in which they arrive, so many expectations are exact frame numbers, at 30
 * frames a second. Speeds are given in ten-thousandths, so 10000 means 1.
 */
#include "battle/behaviors/AttackBehavior.h"
#include "battle/behaviors/DeathBehavior.h"
#include "battle/behaviors/IdleBehavior.h"
#include "battle/behaviors/MoveBehavior.h"
#include "battle/behaviors/SleepBehavior.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/skills/SkillBehavior.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

using EResult = BattleBehaviorSystem::EResult;
using Testing::ErrorText;
using Frames = std::vector<uint32_t>;

class ActorTest : public BattleFixture {
protected:
    /// An actor that acts only when it is told to.
    BattleActor& SpawnPuppet(Cells cells, HexMapPos tile = {1, 1}, uint8_t star = 1) {
        // Each call writes its own configuration row under a new id, so the cells of one actor
        // can't affect another.
        AddActor(++mLastSid, std::move(cells));
        BattleActor& actor = Spawn(mLastSid, tile, 0, star);
        // Set directly as a count. SpawnFighter puts it back to 0, which lets the AI act again.
        actor.AI.Data.DisableCount = 1;
        return actor;
    }

    BattleActor& SpawnFighter(Cells cells, HexMapPos tile = {1, 1}) {
        BattleActor& actor = SpawnPuppet(std::move(cells), tile);
        actor.AI.Data.DisableCount = 0;
        return actor;
    }

    FVector2 Centre(HexMapPos tile) { return Scene().Map.MapToWorldPos(tile); }

private:
    // Incremented before use, so the first id is 1.
    uint32_t mLastSid = 0;
};

TEST_F(ActorTest, TakesItsPropertiesAtItsStar) {
    // Slashes separate the values per star, so star 2 takes 20 and 40. A single value such as 5
    // holds for this star too.
    const BattleActor& actor = SpawnPuppet({{"Hp", "10/20/30"}, {"Mp", "5"}, {"MpMax", "50/40"}}, {1, 1}, 2);
    EXPECT_EQ(actor.Property[EName::HpMax], 20);
    EXPECT_EQ(actor.Property[EName::Mp], 5);
    EXPECT_EQ(actor.Property[EName::MpMax], 40);
}

TEST_F(ActorTest, AMaximumWithoutAColumnIsZeroAndABlankOneRepeatsItsValue) {
    // Written as a bare row on purpose: the puppet above got a maximum equal to its hit points
    // without naming the column, so AddActor would hide the case tested here.
    AddRow<BattleActorConfig>(1, {{"Hp", "10"}, {"Mp", "5"}, {"MpMax", ""}});
    const BattleActor& actor = Spawn(1, {1, 1});
    EXPECT_EQ(actor.Property[EName::HpMax], 0);
    EXPECT_EQ(actor.Property[EName::MpMax], 5);
}

TEST_F(ActorTest, HitPointsFollowTheirMaximumAndNothingElse) {
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    // The rows build on each other. 5000 is capped at 1000. Lowering the maximum from 1000 to 800
    // takes the same 200 from 900, and raising it by 300 gives 1000. A maximum of 0 leaves the hit
    // points alone, and so does a change of the mana maximum.
    const std::tuple<EName, int32_t, int32_t> changes[] = {{EName::Hp, 5000, 1000},  {EName::Hp, 900, 900},
                                                           {EName::HpMax, 800, 700}, {EName::HpMax, 1100, 1000},
                                                           {EName::MpMax, 50, 1000}, {EName::HpMax, 0, 1000}};
    for (const auto& [name, value, hp] : changes) {
        SetProperty(actor, name, value);
        EXPECT_EQ(actor.Property[EName::Hp], hp) << value;
    }
}

TEST_F(ActorTest, AListenerRewritesWhatIsStoredButNotTheAnswer) {
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    const EventLog<BeKillTargetEvent> deaths(actor);
    // Rewrites the new value to 1 and lets the change go on, since the comparison yields true.
    const CaptureListener<PropertyChangeEvent> lastStand(actor,
                                                         [](auto& change) { return (change.NewValue = 1) != 0; });
    // The answer is the amount asked for, not the amount that took effect. Without the listener
    // the actor would have died.
    EXPECT_EQ(actor.Property.Add(nullptr, actor.Uid, EName::Hp, -1500), -1500);
    EXPECT_EQ(actor.Property[EName::Hp], 1);
    EXPECT_EQ(deaths.Count(), 0);
}

TEST_F(ActorTest, RecoversEveryThirtyFirstFrameOfAFight) {
    BattleActor& actor = SpawnPuppet({{"Hp", "100"}, {"HpMax", "1000"}, {"HpRecovery", "5"}});
    Frames ticks;
    const Listener<PropertyChangeEvent> log(actor, [&](auto&) { ticks.push_back(Scene().Frame()); });
    Step(70);
    // Ends the fight, so the next 70 frames bring no recovery. Otherwise ticks would follow at 93
    // and 124.
    Scene().Script->RestTimeout = 1;
    Step(70);
    EXPECT_EQ(ticks, (Frames{31, 62}));
}

TEST_F(ActorTest, PriorityAndFriendshipDecideWhatRuns) {
    AddSkill(1, {{"Duration", "5"}, {"IsCanMove", "true"}});
    BattleActor& actor = SpawnPuppet({{"AttackSpeed", "10000"}, {"Mp", "10"}, {"Skills", "1"}});
    BattleBehaviorSystem& behavior = actor.Behavior;
    const MoveBehavior::Params away{.ToPosition = Centre({8, 8})};

    EXPECT_EQ(behavior.Do<AttackBehavior>(Spawn(DUMMY_SID, {2, 1}).Uid.SelfUid), EResult::SuccessWithMain);
    // A move can't displace a running attack, which has the higher priority.
    EXPECT_EQ(behavior.Do<MoveBehavior>(away), EResult::Failure);
    behavior.Stop<AttackBehavior>();
    EXPECT_TRUE(behavior.IsRunning<IdleBehavior>());

    behavior.Do<MoveBehavior>(away);
    EXPECT_EQ(behavior.Do<SkillBehavior>(), EResult::SuccessWithMain);
    EXPECT_FALSE(behavior.IsRunning<MoveBehavior>());
    // The skill is configured with IsCanMove, so the move runs beside it instead of being refused.
    EXPECT_EQ(behavior.Do<MoveBehavior>(away), EResult::SuccessWithSub);
    behavior.Stop<SkillBehavior>();
    // When the main behaviour ends, the one beside it moves up and no idle phase comes between.
    EXPECT_EQ(behavior.CurrentMain(), &behavior.Get<MoveBehavior>());
    EXPECT_EQ(behavior.CurrentSub(), nullptr);

    // A listener that answers false vetoes the start. The veto comes early enough that the running
    // move is not stopped.
    const CaptureListener<DoBehaviorEvent> refusal(actor, [](auto&) { return false; });
    EXPECT_EQ(behavior.Do<SleepBehavior>(), EResult::Failure);
    EXPECT_TRUE(behavior.IsRunning<MoveBehavior>());
    EXPECT_EQ(ErrorText([&] { behavior.Get(EBehaviorNames::None, true); }), "not found behavior: None");
}

TEST_F(ActorTest, SleepNestsAlsoBeforeTheFirstStep) {
    StartScene();
    BattleActor& actor = Spawn(DUMMY_SID, {1, 1});
    actor.Behavior.Do<SleepBehavior>();
    actor.Behavior.Do<SleepBehavior>();
    Step();
    // Each start adds one level, so the first TryStop only takes one off and reports that the
    // actor still sleeps.
    EXPECT_FALSE(SleepBehavior::TryStop(actor));
    EXPECT_TRUE(SleepBehavior::TryStop(actor));
    EXPECT_TRUE(actor.Behavior.IsRunning<IdleBehavior>());
}

TEST_F(ActorTest, AStopListenerMayStartAnotherBehaviour) {
    BattleActor& actor = SpawnPuppet({});
    actor.Behavior.Do<MoveBehavior>({.ToPosition = Centre({8, 8})});
    const EventLog<StopBehaviorEvent> stops(actor);
    // Starts sleeping from inside the stop of the move. Stop must notice this on its return and
    // not put the idle behaviour on top.
    const Listener<StopBehaviorEvent> stun(actor, [&](auto&) { actor.Behavior.Do<SleepBehavior>(); });
    actor.Behavior.Stop<MoveBehavior>();
    EXPECT_EQ(stops.Count(), 1);
    EXPECT_EQ(actor.Behavior.CurrentMain(), &actor.Behavior.Get<SleepBehavior>());
    EXPECT_FALSE(actor.Behavior.IsRunning<MoveBehavior>());
}

TEST_F(ActorTest, TheDeadKeepTheirHitPointsAndManaButGiveBonusesBack) {
    BattleActor& actor = SpawnPuppet({{"Mp", "10"}});
    SetProperty(actor, EName::Hp, -5);
    // Death is not entered inside the property change but in the next step, which also frees the
    // tile.
    EXPECT_FALSE(actor.Behavior.IsRunning<DeathBehavior>());
    Step();
    EXPECT_EQ((Scene().Map[{1, 1}]), 0);
    // While the actor is dead, writes to its hit points and mana are ignored, and a new maximum
    // doesn't shift the hit points either. Other properties still change, so bonuses can be taken
    // back.
    for (const EName name : {EName::Hp, EName::Mp, EName::HpMax, EName::PhysicalAttack}) {
        SetProperty(actor, name, 7);
    }
    EXPECT_EQ(actor.Property[EName::Hp], -5);
    EXPECT_EQ(actor.Property[EName::Mp], 10);
    EXPECT_EQ(actor.Property[EName::PhysicalAttack], 7);

    // Ends the death behaviour, and with it the block on hit points.
    actor.Behavior.StopAll();
    SetProperty(actor, EName::Hp, 7);
    EXPECT_EQ(actor.Property[EName::Hp], 7);
}

TEST_F(ActorTest, ACorpseLeavesAfterItsDeathTimeUnlessItIsInALineUp) {
    StartScene(ARENA_SID, {{}});
    // Weak references turn empty once the scene removes the actor, so they can be tested after it
    // is gone.
    const Quarn::Weak<BattleActor> summon = &SpawnPuppet({{"Hp", "0"}, {"DeathTime", "1"}}, {1, 1});
    const Quarn::Weak<BattleActor> hero = &SpawnPuppet({{"Hp", "0"}, {"DeathTime", "1"}}, {2, 1});
    const Quarn::Weak<BattleActor> lasting = &SpawnPuppet({{"Hp", "0"}}, {3, 1});
    Scene().Players[0]->FightingActorUids.Add(hero->Uid.SelfUid);
    // One frame to die and 30 for the death time of one second; the next step removes the corpse.
    // The hero stays because a player's line-up lists it, the last one because it has no death
    // time.
    Step(31);
    EXPECT_TRUE(summon);
    Step();
    EXPECT_FALSE(summon);
    EXPECT_TRUE(hero);
    EXPECT_TRUE(lasting);
}

TEST_F(ActorTest, WalksRoundAnObstacleOntoTheExactPoint) {
    BattleActor& actor = SpawnPuppet({{"MoveSpeed", "15000"}}, {1, 4});
    for (const HexMapPos tile : {HexMapPos{3, 4}, HexMapPos{2, 3}, HexMapPos{2, 5}}) {
        Spawn(DUMMY_SID, tile);
    }
    // A move needs somewhere to go: a point almost underfoot, the actor itself as target, or no
    // destination at all is refused.
    EXPECT_EQ(actor.Behavior.Do<MoveBehavior>({.ToPosition = actor.Position() + 0.1F}), EResult::Failure);
    EXPECT_EQ(actor.Behavior.Do<MoveBehavior>({.ToTargetUid = actor.Uid.SelfUid}), EResult::Failure);
    EXPECT_EQ(actor.Behavior.Do<MoveBehavior>({}), EResult::Failure);

    // Lies off the centre of its tile, so arriving exactly there shows that the walk does not end
    // at the centre.
    const FVector2 destination = Centre({6, 4}) + 0.2F;
    actor.Behavior.Do<MoveBehavior>({.ToPosition = destination});
    Step();
    // A speed of 1.5 gives about 0.05 in a thirtieth of a second, and fixed-point rounding leaves
    // slightly less.
    EXPECT_NEAR(actor.Position().X - Centre({1, 4}).X, 0.0499F, 1e-6F);
    Step(30 * 15);
    EXPECT_EQ(actor.Position(), destination);
    EXPECT_TRUE(actor.Behavior.IsRunning<IdleBehavior>());
    // Three obstacles and the actor's own tile. A tile left held along the way would raise the
    // count.
    EXPECT_EQ(std::ranges::count(Scene().Map.Tiles(), BattleObject::HELD_TILE), 4);
}

// At 0.8 attacks a second the period is 1.25 s, or 37.5 frames, which takes 38. The attack lasts
// 1.5 s, so it is played 1.5 / 1.25 = 1.2 times as fast. The trigger moves from 0.6 s to 0.5 s,
// which is 15 frames. Two hits fall into the 70 frames and cost 100 each.
TEST_F(ActorTest, ALongAttackIsSpedUpToFitItsPeriod) {
    BattleActor& actor =
        SpawnFighter({{"AttackSpeed", "8000"}, {"AttackTriggerTime", "0.6"}, {"AttackDurationTime", "1.5"}});
    const BattleActor& target = Spawn(DUMMY_SID, {2, 1}, 1);
    Frames starts;
    Frames hits;
    const Listener<DoBehaviorEvent> startLog(actor, [&](auto& event) {
        if (event.Behavior->Name() == EBehaviorNames::Attack) {
            starts.push_back(Scene().Frame());
        }
    });
    const Listener<HitTargetEvent> hitLog(actor, [&](auto&) { hits.push_back(Scene().Frame()); });
    Step(70);
    EXPECT_EQ(actor.Behavior.Get<AttackBehavior>().AttackTimeScale, BattleNumber::FromRaw(12000));
    EXPECT_EQ(starts, (Frames{3, 3 + 38}));
    EXPECT_EQ(hits, (Frames{3 + 15, 3 + 38 + 15}));
    EXPECT_EQ(target.Property[EName::Hp], 800);
}

TEST_F(ActorTest, AnAttackTriggersOnceWithoutAHitWhenItsTargetHasLeft) {
    BattleActor& actor = SpawnPuppet({{"AttackSpeed", "10000"}});
    BattleActor& target = Spawn(DUMMY_SID, {2, 1}, 1);
    const EventLog<AttackTriggerEvent> triggers(actor);
    const EventLog<HitTargetEvent> hits(actor);
    actor.Behavior.Do<AttackBehavior>(target.Uid.SelfUid);
    // Puts the target out of reach after the attack has begun. The second attack covers a target
    // that has left the scene altogether. In both cases the trigger still comes, once, and hits
    // nothing.
    target.SetPosition(HexMapPos{3, 1});
    Step(40);
    actor.Behavior.Do<AttackBehavior>(target.Uid.SelfUid);
    Scene().RemoveObject(target.Uid.SelfUid);
    Step(40);
    EXPECT_EQ(triggers.Count(), 2);
    EXPECT_EQ(hits.Count(), 0);
}

TEST_F(ActorTest, AnAttackerThatIsStunnedByItsOwnHitHitsAgain) {
    BattleActor& actor = SpawnFighter({{"AttackSpeed", "10000"}});
    const BattleActor& target = Spawn(DUMMY_SID, {2, 1}, 1);
    // Stops the attack from inside its own hit and wakes the actor at once. The attack must cope
    // with having ended meanwhile, and the AI must start the next one: two hits leave 800.
    const Listener<HitTargetEvent> thorns(actor, [&](auto&) {
        actor.Behavior.Do<SleepBehavior>();
        SleepBehavior::TryStop(actor);
    });
    Step(60);
    EXPECT_EQ(target.Property[EName::Hp], 800);
}

TEST_F(ActorTest, ClosesInOnTheNearestEnemyThenTurnsToTheNext) {
    // Two blows of 500 kill a dummy, which leaves time to walk to both targets.
    const BattleActor& actor =
        SpawnFighter({{"AttackSpeed", "10000"}, {"MoveSpeed", "30000"}, {"PhysicalAttack", "500"}});
    const BattleActor& far = Spawn(DUMMY_SID, {8, 8}, 1);
    const BattleActor& near = Spawn(DUMMY_SID, {5, 1}, 1);
    const EventLog<KillTargetEvent> kills(Scene());
    Step(30 * 15);
    // Has to stop the test on failure, since the records are accessed by index below.
    ASSERT_EQ(kills.Count(), 2);
    EXPECT_EQ(kills.Records[0].Target, near.Uid);
    EXPECT_EQ(kills.Records[1].Target, far.Uid);
    // With no enemy left, the target is given up.
    EXPECT_EQ(actor.AI.Data.FoundTargetUid, 0);
    EXPECT_EQ(actor.Position(), Centre(actor.MapPosition())) << "it has settled on its tile";
}

TEST_F(ActorTest, AWalkerTurnsOnAnAttackerInReach) {
    // So slow that it is still on its way to the dummy two tiles off when the attacker appears.
    BattleActor& actor = SpawnFighter({{"MoveSpeed", "1000"}});
    Spawn(DUMMY_SID, {3, 1}, 1);
    Step(3);
    const BattleActor& attacker = Spawn(DUMMY_SID, {0, 1}, 1);
    const auto damage = BattleDamage::Create(Scene(), attacker.Property, AttackBehavior::DefaultHitData());
    // Delivered directly and not followed by a step, so the change of target must happen while the
    // hit is handled.
    BattleHitUtility::HitActor(attacker.Uid, actor, damage);
    EXPECT_EQ(actor.AI.Data.FoundTargetUid, attacker.Uid.SelfUid);
}

TEST_F(ActorTest, CastsAtFullManaAndTriggersUntilTheDurationIsOver) {
    AddSkill(1, {{"Duration", "0.4/9"},
                 {"TriggerTime", "0.1"},
                 {"TriggerInterval", "0.1"},
                 {"HitData", "Magical##10"},
                 {"Selector", "0#0#Alive,Enemy#"},
                 {"Action", "Hit"}});
    // One point short of full mana, so nothing is cast until the test adds it.
    BattleActor& actor = SpawnFighter({{"MpMax", "10"}, {"Mp", "9"}, {"Skills", "1"}});
    const BattleActor& target = Spawn(DUMMY_SID, {8, 8}, 1);
    Frames triggers;
    const Listener<SkillTriggerEvent> log(actor, [&](auto&) { triggers.push_back(Scene().Frame()); });
    Step(35);
    SetProperty(actor, EName::Mp, 10);
    Step(90);
    // The check of frame 31 found too little mana, so the next one came a second later.
    EXPECT_EQ(triggers, (Frames{65, 68, 71, 74}));
    EXPECT_EQ(target.Property[EName::Hp], 960);
    EXPECT_EQ(actor.Property[EName::Mp], 0);
}

} // namespace
} // namespace Battle
