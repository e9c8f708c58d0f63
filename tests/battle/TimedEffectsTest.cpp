/*
 * Gives effect scripts to actors and bullets, lets them trigger by stepping or by a direct call,
 * and checks what they change and what they take back. A script's work is usually multiplied by
 * its stacks, and several scripts use the hit, the selection or the aim of a cast that is running
 * on their owner. The ends matter as much as the triggers: effects may be removed, their owners
 * may vanish, and the one who added them may be gone before they act.
 */
#include "battle/bullets/BattleBullet.h"
#include "tests/battle/EffectScriptFixture.h"

namespace Battle {
namespace {

class TimedEffectsTest : public EffectScriptFixture {
protected:
    // Spawned while the fixture is being constructed, so the scene has to exist once the base
    // class's constructor is done.
    BattleActor& mOwner = Spawn(CASTER_SID, {4, 4});
};

TEST_F(TimedEffectsTest, PropertyScriptsChangeAtEachTriggerAndTakeItBack) {
    AddActor(1, {{"PhysicalAttack", "100/250"}, {"PhysicalResist", "10"}});
    const struct {
        const char* Script;
        // Both pairs hold PhysicalAttack and then PhysicalResist. In the first case 1000 means 10
        // percent: 25 of 250, times 3 stacks, is 75 per trigger, so two triggers lead to 400. In
        // the third, 1 percent of 1000 HpMax gives 10 * 3 = 30 per trigger and 310 in the end,
        // while 1 percent of 250 attack times 3 is 7.5, cut to 7, which gives 24.
        std::pair<int32_t, int32_t> AfterTwoTriggers;
        std::pair<int32_t, int32_t> AfterEnd;
    } cases[] = {
        {"AddProp[Prop:PhysicalAttack=1000]", {400, 10}, {250, 10}},
        {"AddProp[Prop:PhysicalAttack=1][Prop2:PhysicalResist=2][IsFixedValue:true][IsRecover:false]",
         {256, 22},
         {256, 22}},
        {"AddProp[Prop:PhysicalAttack=100][PercentageProp:HpMax][Prop2:PhysicalResist=100][PercentageProp2:"
         "PhysicalAttack]",
         {310, 24},
         {250, 10}},
        {"AddPropMore[Props:[PhysicalResist=100,PhysicalAttack=1000]][PercentageProps:[HpMax]]", {400, 70}, {250, 10}},
        // Its second trigger changes nothing, and only the last change is taken back.
        {"SetProp[Prop:PhysicalAttack=20000][Prop2:PhysicalResist=5000]", {500, 5}, {500, 5}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Script);
        // Star 2 selects the second value of 100/250. The actor is removed at the end of each
        // case, which frees the tile for the next.
        BattleActor& actor = Spawn(1, {1, 1}, 0, 2);
        const auto values = [&] {
            return std::pair(actor.Property[EName::PhysicalAttack], actor.Property[EName::PhysicalResist]);
        };
        BattleEffectScript& script = Give(actor, test.Script, 3);
        Step(2);
        EXPECT_EQ(values(), test.AfterTwoTriggers);
        actor.Effect.Remove(script);
        EXPECT_EQ(values(), test.AfterEnd);
        Scene().RemoveObject(actor.Uid.SelfUid);
    }
}

TEST_F(TimedEffectsTest, SetPropTakesBackOnlyWhatTheClampLetThrough) {
    SetProperty(mOwner, EName::Hp, 400);
    BattleEffectScript& script = Give(mOwner, "SetProp[Prop:Hp=5000][IsFixedValue:true]");
    // Hp goes from 400 to its maximum of 1000, not to 5000. The script must therefore remember a
    // change of 600; taking back 4600 would do far more than undo its own work.
    Step();
    EXPECT_EQ(Wounds(mOwner), 0);
    mOwner.Effect.Remove(script);
    EXPECT_EQ(Wounds(mOwner), 600);
}

TEST_F(TimedEffectsTest, AScriptEndedByItsOwnChangeLeavesNoBonusBehind) {
    BattleActor& friendly = Spawn(DUMMY_SID, {5, 4});
    // The first change of a property removes the very script that is making it. The script must
    // then skip its second property and still undo the first, for the owner and for others in its
    // halo.
    const Listener<PropertyChangeEvent> dispel(Scene(), [&](auto&) { mOwner.Effect.ClearAll(); });
    for (const char* script : {"AddProp[Prop:Dodge=5][Prop2:CritDamage=5][IsFixedValue:true]",
                               "HaloProp[Selector:0#0#Alive#][Props:[Dodge=5,CritDamage=5]]"}) {
        Give(mOwner, script);
        Step();
        for (const BattleActor* actor : {&mOwner, &friendly}) {
            EXPECT_EQ(actor->Property[EName::Dodge], 0) << script;
            EXPECT_EQ(actor->Property[EName::CritDamage], 0) << script;
        }
    }
}

TEST_F(TimedEffectsTest, HalosCoverOnceAndLetGoOfThoseWhoLeaveDieOrVanish) {
    BattleActor& staying = Spawn(DUMMY_SID, {5, 4});
    BattleActor& leaving = Spawn(DUMMY_SID, {3, 4});
    BattleActor& dying = Spawn(DUMMY_SID, {4, 5});
    const uint32_t vanishing = Spawn(DUMMY_SID, {4, 3}).Uid.SelfUid;
    Give(mOwner, "Halo[SelectorData:0#3#Alive,!Self#][Effects:[1]]");
    Give(mOwner, "HaloProp[Selector:0#3#Alive,!Self#][Props:[Dodge=7,HpMax=50]]");
    // HpMax is compared with the base of 1000, so an actor outside both halos gives three zeros.
    const auto gains = [](const BattleActor& actor) {
        return std::tuple(Stacks(actor), actor.Property[EName::Dodge], actor.Property[EName::HpMax] - 1000);
    };
    const std::tuple covered(1, 7, 50);
    const std::tuple uncovered(0, 0, 0);
    // Three triggers must still leave one stack and one bonus on each actor covered.
    Step(3);
    EXPECT_EQ(gains(leaving), covered);
    EXPECT_EQ(gains(mOwner), uncovered);

    leaving.SetPosition(HexMapPos{9, 9});
    SetProperty(dying, EName::Hp, 0);
    Scene().RemoveObject(vanishing);
    Step(2);
    EXPECT_EQ(gains(staying), covered);
    EXPECT_EQ(gains(leaving), uncovered);
    EXPECT_EQ(gains(dying), uncovered);

    // The halos end with their owner and have to release the actors still inside them.
    Scene().RemoveObject(mOwner.Uid.SelfUid);
    EXPECT_EQ(gains(staying), uncovered);
}

TEST_F(TimedEffectsTest, AddEffectDrawsOncePerTriggerAgainstItsOddsPerStack) {
    // The copy repeats the scene's random sequence, so it must be taken before the script draws.
    // Two stacks at odds of 2500 make 5000, and each trigger draws once, whether it hits or not.
    // Any other draw during the 40 steps would set the two sequences apart.
    Quarn::FRandom twin = Scene().Random;
    int32_t expected = 0;
    for (int i = 0; i < 40; ++i) {
        expected += twin.NextInt(0, 10000) <= 5000 ? 1 : 0;
    }
    BattleEffectScript& script = Give(mOwner, "Add[Effects:[1]][Odds:2500][IsManageLife:true]", 2);
    Step(40);
    EXPECT_EQ(Stacks(mOwner), expected);
    mOwner.Effect.Remove(script);
    // Ending the script takes back a single stack, not all that it has added.
    EXPECT_EQ(Stacks(mOwner), expected - 1);
}

TEST_F(TimedEffectsTest, ActorsAddReachesTheSelectionAndOnDelayAddWaitsOneInterval) {
    const BattleActor& foe = Spawn(DUMMY_SID, {5, 4}, FOES);
    // The entry 2:3 stands for effect 2 with 3 stacks. With a duration of 0 the script acts once,
    // so 30 steps still leave 3.
    Give(mOwner, "ActorsAdd[Selector:0#0#Enemy#][AddEffects:[2:3]]", 1, {{"Duration", "0"}});
    const Quarn::Weak<BattleEffectScript> delay =
        &Give(mOwner, "OnDelayAdd[AddEffects:[1]]", 1, {{"TriggerInterval", "1"}});
    Step(30);
    EXPECT_EQ(Stacks(foe, OTHER_MARK), 3);
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 0);
    EXPECT_EQ(Stacks(mOwner), 0);
    Step(40);
    // 70 steps cover more than two intervals, but the script ends itself after its first act, so
    // there is one stack and the handle is empty.
    EXPECT_EQ(Stacks(mOwner), 1);
    EXPECT_FALSE(delay);
}

TEST_F(TimedEffectsTest, HitActorsScalesWithStacksAndBorrowsARunningCast) {
    const BattleActor& near = Spawn(DUMMY_SID, {5, 4}, FOES);
    const BattleActor& far = Spawn(DUMMY_SID, {8, 4}, FOES);
    const char* script = "HitActors[Selector:0#2#Enemy#][Hit:Physical##10]";
    BattleEffectScript& own = Give(mOwner, script, 3);
    Step(2);
    // 10 damage times 3 stacks is 30 per trigger, and two triggers make 60. The other foe is out
    // of the selector's distance of 2.
    EXPECT_EQ(Wounds(near), 60);
    EXPECT_EQ(Wounds(far), 0);

    mOwner.Effect.Remove(own);
    Cast(mOwner);
    Give(mOwner, script, 2).Trigger();
    // While a cast runs, its hit and reach replace those written in the script: 70 times 2 stacks
    // is 140, on a foe that the script alone could not reach.
    EXPECT_EQ(Wounds(far), 140);
}

TEST_F(TimedEffectsTest, HitOwnerOutlivesItsAdderButCannotBeginWithoutIt) {
    AddEffect(3, "HitOwner[Hit:Physical##0###PhysicalAttack=2500]");
    // The uid is copied, because it is needed for the second attempt after the actor has been
    // removed.
    const BattleUid adder = Spawn(DUMMY_SID, {5, 4}, FOES).Uid;
    mOwner.Effect.AddConfigEffect(3, adder, 4);
    Scene().RemoveObject(adder.SelfUid);
    mOwner.Effect.AddConfigEffect(3, adder);
    Step(2);
    EXPECT_EQ(Wounds(mOwner), 50);
}

TEST_F(TimedEffectsTest, SetSkillSelectorOverridesOnlyWhatItNames) {
    // A reference to the live selector, so every read below sees what the scripts have changed by
    // then.
    const BattleSelectorData& selector = mOwner.Behavior.Get<SkillBehavior>().SkillSelectors[0];
    BattleEffectScript& reach = Give(mOwner, "SetSkillSelector[Distance:3][IsRecovery:true]");
    Give(mOwner, "SetSkillSelector[Count:2]", 1, {{"Duration", "0"}});
    Give(mOwner, "SetSkillSelector[Count:5][SkillIndex:1][IsRecovery:true]", 1, {{"Duration", "0"}});
    Step();
    EXPECT_EQ(selector.Distance, 3);
    mOwner.Effect.Remove(reach);
    EXPECT_EQ(selector.Distance, 9);
    // The count of 2 came from a script without recovery and outlasts it. Restoring the distance
    // must leave it alone, and the script for skill 1 must not have put its 5 here.
    EXPECT_EQ(selector.Count, 2);
}

class SummonTest : public EffectScriptFixture {
protected:
    BattleActor& mOwner = Spawn(DUMMY_SID, {4, 4}, FOES, 2);
    std::vector<uint32_t> mChildren;
    int32_t mAnnouncedCount = 0;
    // Declared last, so the members it writes to are constructed before it and destroyed after it.
    // The children are copied during the event, which leaves the tests with a list of their own.
    Listener<SummonEvent> mListener{mOwner, [this](const SummonEvent& event) {
                                        mChildren.assign(event.Children.begin(), event.Children.end());
                                        mAnnouncedCount = event.Count;
                                    }};
};

TEST_F(SummonTest, SummonsJoinTheTeamBesideTheOwnerAndDieWithTheEffect) {
    // Raises the count from its default of 1 to 2 before the summoning happens, so two children
    // must appear.
    const CaptureListener<SummonEvent> oneMore(mOwner, [](SummonEvent& event) { return ++event.Count > 0; });
    // A star of -1 takes over the owner's star, here 2.
    BattleEffectScript& script = Give(mOwner, "Summon[ActorSid:9000][Star:-1][IsLifeTimeToEffect:true]");
    script.Trigger();
    ASSERT_EQ(mChildren.size(), 2);
    const BattleActor& child = *Scene().GetBattleObject<BattleActor>(mChildren[1]);
    EXPECT_EQ(child.Star, 2);
    EXPECT_EQ(child.Team, FOES);
    EXPECT_EQ(child.Uid.ParentUid, mOwner.Uid.SelfUid);
    EXPECT_EQ(child.DistanceTo(mOwner), 1);
    EXPECT_EQ(Wounds(child), 0);
    mOwner.Effect.Remove(script);
    // The children are killed rather than removed, so the full 1000 can still be read from the
    // corpse.
    EXPECT_EQ(Wounds(child), 1000);
}

TEST_F(SummonTest, ASummonWithoutAFreeTileIsNeitherMadeNorCounted) {
    Give(mOwner, "Summon[ActorSid:9000][Count:120]", 1, {{"Duration", "0"}});
    Step();
    const size_t others = Scene().BattleObjects().size() - 1;
    EXPECT_GT(others, 0);
    EXPECT_LT(others, ARENA_SIZE * ARENA_SIZE);
    EXPECT_EQ(mChildren.size(), others);
    // The event reports the number of summons really made, not the 120 asked for.
    EXPECT_EQ(mAnnouncedCount, others);
}

class BulletEffectsTest : public TimedEffectsTest {
protected:
    BulletEffectsTest() {
        AddBullet(1, {{"HitAction", "Trace"}, {"MoveSpeed", "10"}});
        AddBullet(2, {{"HitAction", "Hit"}});
    }

    /// The bullets of one trigger.
    std::vector<BattleBullet*> Fire(BattleEffectScript& script) {
        const EventLog<AddObjectEvent> added(Scene());
        script.Trigger();
        script.Owner->Effect.Remove(script);
        std::vector<BattleBullet*> bullets;
        for (const AddObjectEvent& event : added.Records) {
            bullets.push_back(event.Target->As<BattleBullet>());
        }
        return bullets;
    }
};

TEST_F(BulletEffectsTest, CreateBulletAimsAtTheTargetsThatTheCastHasNotHit) {
    const BattleActor& spared = Spawn(DUMMY_SID, {5, 4}, FOES);
    const BattleActor& target = Spawn(DUMMY_SID, {7, 4}, FOES);
    const SkillBehavior& cast = Cast(mOwner);
    // Marking the nearer foe as already hit leaves the farther one as the only possible target.
    // The bullet shares this set with the cast, so it also spares the marked foe in flight.
    cast.HitTargets->Add(spared.Uid.SelfUid);
    const auto bullets = Fire(Give(mOwner, "CreateBullet[BulletSid:1][SelectorData:0#0#Enemy#][Hit:Physical##5]"));
    ASSERT_EQ(bullets.size(), 1);
    EXPECT_EQ(bullets[0]->P.HitTargets, cast.HitTargets);
    mOwner.Behavior.Stop<SkillBehavior>();
    Step(30);
    // 70 is the hit of the cast that was running at the trigger, not the 5 written in the script.
    // The cast was stopped beforehand, so the damage comes from the bullet alone.
    EXPECT_EQ(Wounds(target), 70);
    EXPECT_EQ(Wounds(spared), 0);
}

TEST_F(BulletEffectsTest, CreateBulletForwardDrawsKindThenSidewaysThenForward) {
    mOwner.Star = 2;
    // The order of the draws below has to match the script's: kind, sideways, forward for each
    // bullet. A swapped pair would use the same numbers for other values and change every
    // position.
    Quarn::FRandom twin = Scene().Random;
    const auto bullets =
        Fire(Give(mOwner, "CreateBulletForward[Sids:[1,2]][Count:1/3][Time:1/4][Range:2,0.5][Offset:1,0,0]"));
    // At star 2 the count 1/3 gives 3 bullets and the time 1/4 gives a life of 4.
    ASSERT_EQ(bullets.size(), 3);
    for (const BattleBullet* bullet : bullets) {
        EXPECT_EQ(bullet->ObjectData.Sid, 1 + twin.NextInt(0, 2));
        const float sideways = twin.NextFloat(-0.5F, 0.5F);
        const float forward = 1 + twin.NextFloat(-2, 2);
        EXPECT_EQ(bullet->Position(), mOwner.Position() + mOwner.Forward() * forward + mOwner.Right() * sideways);
        EXPECT_EQ(bullet->P.LifeTime, 4);
    }
}

TEST_F(BulletEffectsTest, ScatterShotFansOutFromOneEdge) {
    mOwner.Angle = 90;
    std::vector<BattleNumber> angles;
    for (const BattleBullet* bullet : Fire(Give(mOwner, "ScatterShot[BulletSid:2][AngleRange:30][BulletCount:3]"))) {
        angles.push_back(bullet->Angle);
    }
    // The fan starts at 90 - 30 = 60 and moves on by 60 / 3 = 20 per bullet. It therefore never
    // reaches the other edge at 120. Without a BulletCount nothing is fired.
    EXPECT_EQ(angles, (std::vector<BattleNumber>{60, 80, 100}));
    EXPECT_TRUE(Fire(Give(mOwner, "ScatterShot[BulletSid:2][AngleRange:30]")).empty());
}

TEST_F(BulletEffectsTest, PointBulletsLandAmidTheTargetsOrWhereTheCastAimed) {
    const BattleActor& first = Spawn(DUMMY_SID, {8, 8}, FOES);
    const BattleActor& second = Spawn(DUMMY_SID, {9, 9}, FOES);
    ASSERT_GT(first.Position().X, ARENA_SIZE) << "a box that started from the tile counts would be too wide";
    const char* central = "CreateBulletInCentral[BulletSid:2][Selector:0#3#Enemy#]";
    // Neither foe is within the script's distance of 3 and no cast runs yet, so without targets
    // the bullet appears at its owner.
    EXPECT_EQ(Fire(Give(mOwner, central)).at(0)->Position(), mOwner.Position());

    Cast(mOwner, {3, 5});
    const BattleBullet& amid = *Fire(Give(mOwner, central)).at(0);
    // The running cast reaches both foes, and the centre of the box around two points is their
    // midpoint.
    EXPECT_LT(FVector2::Distance(amid.Position(), (first.Position() + second.Position()) / 2), 0.001F);
    // Unlike CreateBullet, this script doesn't share the cast's set of targets already hit.
    EXPECT_EQ(amid.P.HitTargets, nullptr);
    EXPECT_EQ(Fire(Give(mOwner, "CreateBulletInSkillPoint[BulletSid:2]")).at(0)->Position(), FVector2(3, 5));

    mOwner.Behavior.Stop<SkillBehavior>();
    Step(2);
    EXPECT_EQ(Wounds(second), 70);
}

TEST_F(BulletEffectsTest, HitActionParamsChangeOnlyInTheOwnersMatchingBullets) {
    const BattleActor& other = Spawn(DUMMY_SID, {5, 4});
    Give(mOwner, "OnCreateBulletSetHitActionParams[HitAction:Trace][HitActionParam1:4]");
    Give(mOwner, "OnCreateBulletSetHitActionParams[BulletSid:3][HitActionParam1:9]");
    const auto paramOf = [&](const BattleActor& shooter, uint32_t sid) {
        return BattleBullet::Create(Scene(), shooter, sid, {}, {})->BulletData.HitActionParam1;
    };
    EXPECT_EQ(paramOf(mOwner, 1), 4);
    EXPECT_EQ(paramOf(mOwner, 2), 0);
    // The other actor's bullet comes from the same row, and it is created after the owner's. Its 0
    // shows that the change stayed in the one bullet and did not reach the shared data.
    EXPECT_EQ(paramOf(other, 1), 0);
}

TEST_F(BulletEffectsTest, ScriptsOnABulletSkipTheirActOnceTheShooterIsGone) {
    Spawn(DUMMY_SID, {5, 4}, FOES);
    BattleBullet& bullet = *BattleBullet::Create(Scene(), mOwner, 2, {}, {});
    for (const char* script :
         {"CreateBullet[BulletSid:1][SelectorData:0#0#Enemy#]", "CreateBulletForward[Sids:[2]]",
          "Summon[ActorSid:9000]", "AddProp[Prop:Hp=1]", "SetSkillSelector[Count:1][IsRecovery:true]",
          "HitOwner[Hit:Physical##5]", "DoSleep", "OnKillActorTrigger"}) {
        Give(bullet, script);
    }
    // The scripts are already on the bullet when its shooter goes. The steps and the bullet's end
    // then run them without an actor to act for, and none may create an object, so the foe alone
    // is left.
    Scene().RemoveObject(mOwner.Uid.SelfUid);
    Step(2);
    bullet.Vanish();
    EXPECT_EQ(Scene().BattleObjects().size(), 1);
}

} // namespace
} // namespace Battle
