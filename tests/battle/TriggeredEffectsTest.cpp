/*
 * Runs effect scripts, written as short texts, against actors in a battle scene and checks what
 * they do to hits, attacks, casts, sleep, death, durations and gold. A test hands a script to an
 * actor with Give or registers it with AddEffect, sets off the event by hitting, attacking,
 * casting or stepping, and then reads the outcome. Most scripts answer by adding the marker
 * effects 1 and 2, so the stack count of a marker tells how often a script fired. In such lists
 * "1:3" means three stacks of effect 1.
 */
#include "battle/behaviors/AttackBehavior.h"
#include "battle/behaviors/DeathBehavior.h"
#include "battle/behaviors/SleepBehavior.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "tests/battle/EffectScriptFixture.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

// An owner that bears most of the scripts, and an enemy on the next tile to take its hits.
class TriggeredEffectsTest : public EffectScriptFixture {
protected:
    /// Attacks the foe once, and stops at the hit.
    void Attack() {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it, so
        // the test would go on with its own checks.
        mOwner.AI.Data.DisableCount = 1;
        SetProperty(mOwner, EName::AttackSpeed, 20000);
        Step(20);
        // The log starts after the 20 steps, so hits from an earlier attack are not taken for the
        // new one.
        const EventLog<AttackTriggerEvent> hits(mOwner);
        ASSERT_NE(mOwner.Behavior.Do<AttackBehavior>(mFoe.Uid.SelfUid), BattleBehaviorSystem::EResult::Failure);
        // Stepping ends with the first logged hit. The limit of FRAME_RATE steps turns an attack
        // that never lands into a failure instead of an endless loop.
        for (int steps = 0; hits.Count() == 0; ++steps) {
            ASSERT_LT(steps, BattleDef::FRAME_RATE) << "the attack does not hit";
            Step();
        }
    }

    // Members are initialised in the order of their declaration and after the base fixture, so the
    // scene must be ready for Spawn by then.
    BattleActor& mOwner = Spawn(CASTER_SID, {4, 4});
    BattleActor& mFoe = Spawn(DUMMY_SID, {5, 4}, FOES);
};

TEST_F(TriggeredEffectsTest, DamageScriptsRewriteTheHitsTheyApplyToUntilTheyEnd) {
    // Cost is the Hp the foe loses, so a heal is negative. The plain hit is 200, and a row that
    // ends at 200 or -200 is one the script leaves alone. Checks look at the other party: the foe
    // for the owner's scripts, the owner for the foe's.
    const struct {
        BattleActor& Bearer;
        const char* Script;
        const char* Type;
        int32_t Cost;
    } cases[] = {
        {mOwner, "AddDamage[Value:-50]", "Physical", 250},
        {mOwner, "AddDamage[Value:-50][DamageTypeLimit:Magical]", "Physical", 200},
        {mOwner, "AddDamage[Value:5000][IsPercentage:true]", "Physical", 300},
        {mOwner, "OnHitTargetDamageForceCrit[Checks:[Enemy]]", "Physical", 300},
        {mOwner, "OnHitTargetDamageForceCrit[Checks:[!Enemy]]", "Physical", 200},
        {mOwner, "OnHitTargetDamageForceCrit", "Heal", -200},
        {mOwner, "OnHitTargetDamageForceCrit", "Physical,Heal", 300},
        {mOwner, "OnHitTargetDamageForceCrit[IsContainHeal:true]", "Heal", -300},
        {mOwner, "OnHitTargetDamageIntensify[Value:1000][IsFixed:false][Checks:[Sid[9000]]]", "Physical", 260},
        {mOwner, "OnHitTargetDamageIntensify[Value:-10]", "Physical,Heal", 200},
        {mOwner, "OnHitTargetDamageIntensify[Value:-10][DamageType:Magical]", "Physical", 200},
        {mOwner, "OnHitTargetDamageIntensify[Value:10][IsContainHeal:true]", "Heal", -230},
        {mFoe, "OnBeHitDamageIntensify[Value:-10][Checks:[Sid[9001]]]", "Magical", 230},
        {mFoe, "OnBeHitDamageIntensify[Value:-10][Checks:[Sid[9000]]]", "Magical", 200},
    };
    for (const auto& test : cases) {
        // Starting at 500 leaves room both ways: the largest wound of 300 does not kill, and a
        // heal of 300 has missing Hp to fill.
        SetProperty(mFoe, EName::Hp, 500);
        // The script has 3 stacks. The Intensify scripts multiply by them: 1000 of 10000 is 10%,
        // so 200 + 3 * 20 = 260, and a fixed 10 gives 200 + 3 * 10 = 230. AddDamage does not: -50
        // makes 250, and 5000 as a percentage makes 200 * 1.5 = 300.
        BattleEffectScript& script = Give(test.Bearer, test.Script, 3);
        EXPECT_EQ(Hit(mOwner, mFoe, std::string(test.Type) + "##200"), test.Cost) << test.Script << ' ' << test.Type;
        // Without the removal the scripts would pile up and change the results of the rows that
        // follow.
        test.Bearer.Effect.Remove(script);
    }
}

TEST_F(TriggeredEffectsTest, AllowCritOnlyMarksTheHit) {
    Give(mOwner, "HitDamageAllowCrit");
    const EventLog<BeHitEvent> hits(mFoe);
    EXPECT_EQ(Hit(mOwner, mFoe), 200);
    // The damage stays at 200, and the permission to crit shows only in the record the event
    // carries.
    EXPECT_EQ(hits.Records.at(0).Damage.Allow, EBattleHitAllow::Crit);
}

TEST_F(TriggeredEffectsTest, AHitWhosePartyIsGoneSkipsTheActsThatNeedIt) {
    AddEffect(3, "HitOwner[Hit:Physical##10]");
    Give(mOwner, "OnBeHitDamageIntensify[Value:-5]");
    Give(mOwner, "OnHitTargetTrigger[TargetEffects:[1]][SelfEffects:[1]]");
    mOwner.Effect.AddConfigEffect(3, mFoe.Uid);
    // The foe leaves the scene at its first property change, which is the loss of Hp in the middle
    // of the owner's hit. What the hit sets off afterwards has to cope without its target.
    const Listener<PropertyChangeEvent> vanish(mFoe, [&](auto&) { Scene().RemoveObject(mFoe.Uid.SelfUid); });
    Hit(mOwner, mFoe);
    Step();
    // The owner still gets its own marker from OnHitTargetTrigger, although the target is gone.
    EXPECT_EQ(Stacks(mOwner), 1);
    // Effect 3 hits for 10 in the name of the absent foe. OnBeHitDamageIntensify would have made
    // it 15, but it is skipped without an attacker.
    EXPECT_EQ(Wounds(mOwner), 10);
}

TEST_F(TriggeredEffectsTest, OnlyANormalAttackSplashesAndOnlyOntoOtherEnemiesInFront) {
    const BattleActor& beyond = Spawn(DUMMY_SID, {6, 4}, FOES);
    const BattleActor& friendly = Spawn(DUMMY_SID, {7, 4});
    const BattleActor& tooFar = Spawn(DUMMY_SID, {8, 4}, FOES);
    const BattleActor& behind = Spawn(DUMMY_SID, {3, 4}, FOES);
    // The row from x = 3 to 8 holds one actor behind the owner, the foe, a second enemy, a friend
    // and an enemy out of reach.
    Give(mOwner, "AttackHitRange[DamageFactor:0.5]");
    Hit(mOwner, mFoe);
    Attack();
    // The direct hit takes 200 and the attack 100. The enemy beyond loses 100 * 0.5 = 50; had the
    // direct hit splashed too, it would have lost 150.
    EXPECT_EQ(Wounds(mFoe), 300);
    EXPECT_EQ(Wounds(beyond), 50);
    EXPECT_EQ(Wounds(friendly) + Wounds(tooFar) + Wounds(behind), 0);
}

TEST_F(TriggeredEffectsTest, HitsAndKillsAreCounted) {
    Give(mOwner, "OnHitTargetTrigger[Count:2][TargetEffects:[1:3]][SelfEffects:[1]]");
    Give(mOwner, "OnKillActorTrigger[Count:2][AddEffects:[2]]");
    const EventLog<EffectTriggerEvent> triggers(mOwner);
    // The hash is taken before the first hit. Hp is put back before it is compared, so the wound
    // is not what sets the two hashes apart.
    const uint64_t hash = Scene().GetStateHash();
    Hit(mOwner, mFoe);
    SetProperty(mFoe, EName::Hp, 1000);
    EXPECT_NE(Scene().GetStateHash(), hash) << "the count is part of the state";

    // This is the second hit and the first kill, so the hit script comes due while the kill script
    // still waits for one more.
    Hit(mOwner, mFoe, "Physical##1000");
    EXPECT_EQ(Stacks(mFoe), 3);
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 0);
    Hit(mOwner, Spawn(DUMMY_SID, {1, 1}, FOES), "Physical##1000");
    // The third hit begins a new count of two, so the owner's marker stays at 1, while the second
    // kill adds the other marker.
    EXPECT_EQ(Stacks(mOwner), 1);
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 1);
    EXPECT_EQ(triggers.Count(), 1);
}

TEST_F(TriggeredEffectsTest, OnSkillHitAnswersOnlyTheHitsOfTheFirstSkill) {
    Give(mOwner, "OnSkillHit[TargetEffects:[1]][SelfEffects:[2:2]]");
    Give(mFoe, "OnSkillHit[SelfEffects:[2]]");
    // Neither this direct hit nor the foe's answer comes from a skill, so the scripts stay silent
    // until the cast. One firing then gives the foe 1 stack and the owner 2.
    Hit(mOwner, mFoe, "Magical##70");
    Hit(mFoe, mOwner);
    Cast(mOwner);
    Step(2);
    EXPECT_EQ(Stacks(mFoe), 1);
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 2);
    EXPECT_EQ(Stacks(mFoe, OTHER_MARK), 0);
}

TEST_F(TriggeredEffectsTest, AttacksAreCountedAtTheirStartOrAtTheirHit) {
    Give(mOwner, "OnDoAttack[Count:3][Effects:[1]]");
    Give(mOwner, "OnDoAttack[IsAttackTriggerTime:true][Effects:[2]]");
    std::vector<std::pair<int32_t, int32_t>> justBeforeHits;
    const Listener<BeHitEvent> note(
        mFoe, [&](auto&) { justBeforeHits.emplace_back(Stacks(mOwner), Stacks(mOwner, OTHER_MARK)); });
    for (int i = 0; i < 4; ++i) {
        Attack();
    }
    // Each pair holds both markers as the foe's BeHitEvent sees them. The third attack has added
    // marker 1 at its start, so its own hit already shows it. Marker 2 comes after the event, so
    // hit number n sees n - 1 of it.
    EXPECT_EQ(justBeforeHits, (decltype(justBeforeHits){{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
}

TEST_F(TriggeredEffectsTest, CastsAndNamedBehavioursAddEffects) {
    Give(mOwner, "OnSkillTrigger[Count:2][AddEffects:[1]]");
    Give(mOwner, "OnSkillTrigger[AddEffects:[1:10]][TriggerOnce:true]");
    Give(mOwner, "OnDoBehaviorTrigger[Names:Skill|Sleep][AddEffects:[2]]");
    for (int i = 0; i < 5; ++i) {
        Cast(mOwner);
    }
    Give(mOwner, "DoSleep");
    // Five casts complete the count of two twice, for 2 stacks, and the script with TriggerOnce
    // adds its 10 a single time.
    EXPECT_EQ(Stacks(mOwner), 12);
    // The five casts and the one sleep that DoSleep starts are all named behaviours, so 5 + 1 = 6.
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 6);
}

TEST_F(TriggeredEffectsTest, SetSkillDurationSetsScalesOrAdds) {
    // The results fit a skill of duration 2: a fixed value replaces it with 3, scaling gives 2 * 3
    // = 6, and adding gives 2 + 2 * 3 = 8.
    const std::pair<const char*, BattleNumber> cases[] = {
        {"[Value:3][IsFixedValue:true]", 3}, {"[Value:3]", 6}, {"[Value:3][IsAdd:true]", 8}};
    for (const auto& [fields, duration] : cases) {
        BattleEffectScript& script = Give(mOwner, std::string("SetSkillDuration") + fields);
        EXPECT_EQ(Cast(mOwner).Duration, duration) << fields;
        mOwner.Effect.Remove(script);
    }
}

TEST_F(TriggeredEffectsTest, AnActorWakesWhenItsLastStunEnds) {
    Give(mOwner, "DoSleep", 1, {{"Duration", "1"}});
    Give(mOwner, "DoSleep", 1, {{"Duration", "2"}});
    // After 45 steps the shorter sleep is over and the longer one still holds the actor; after 65
    // both have ended.
    Step(45);
    EXPECT_TRUE(mOwner.Behavior.IsRunning<SleepBehavior>());
    Step(20);
    EXPECT_FALSE(mOwner.Behavior.IsRunning<SleepBehavior>());
}

TEST_F(TriggeredEffectsTest, DeathIsPutOffAndThenSeenOnlyByWhatSurvivesIt) {
    BattleEffectScript& ward = Give(mOwner, "OnDeath[IsPreventDeath:true][AddEffects:[1]]");
    Give(mOwner, "OnDeath[AddEffects:[1]]");
    // A script with Duration -20 outlives the death of its bearer, which the plain one above does
    // not.
    Give(mOwner, "OnDeath[AddEffects:[2]]", 1, {{"Duration", "-20"}});
    SetProperty(mOwner, EName::Hp, 0);
    Step(3);
    EXPECT_FALSE(mOwner.Behavior.IsRunning<DeathBehavior>());
    // The ward answers once in each of the 3 steps at zero Hp. The plain script adds nothing yet,
    // because a prevented death is not passed on to it.
    EXPECT_EQ(Stacks(mOwner), 3);

    mOwner.Effect.Remove(ward);
    Step(3);
    EXPECT_TRUE(mOwner.Behavior.IsRunning<DeathBehavior>());
    // Death clears the markers the ward had added and takes the plain script away before it can
    // answer, so only the lasting one leaves its marker.
    EXPECT_EQ(Stacks(mOwner), 0);
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 1);
}

TEST_F(TriggeredEffectsTest, DurationScriptsChangeThePresentEffectAndEachRefresh) {
    AddEffect(3, "None", {{"Duration", "1"}, {"Stacks", "StacksCount"}});
    const auto refresh = [&] { return mOwner.Effect.AddConfigEffect(3, mOwner.Uid); };
    // The effect must be present before the duration scripts arrive, since the test watches them
    // change this very object.
    const BattleEffectScript& target = *refresh();

    BattleEffectScript& adder = Give(mOwner, "AddDuration[TargetSid:3][Value:2]", 2);
    // Value counts per stack, so 1 + 2 * 2 = 5. A refresh applies it afresh to the base of 1 and
    // does not add to the 5.
    EXPECT_EQ(target.Duration, 5);
    EXPECT_EQ(refresh()->Duration, 5);
    mOwner.Effect.Remove(adder);

    BattleEffectScript& setter = Give(mOwner, "SetDuration[TargetSid:3][Value:2]", 3);
    EXPECT_EQ(target.Duration, 6);
    // A change in the setter's stacks reaches the present effect at once: 2 * 4 = 8.
    setter.SetStacksCount(4);
    EXPECT_EQ(target.Duration, 8);
    EXPECT_EQ(refresh()->Duration, 8);
    EXPECT_EQ(mOwner.Effect.AddConfigEffect(MARK, mOwner.Uid)->Duration, -1);
}

TEST_F(TriggeredEffectsTest, EnoughStacksTurnIntoOtherEffects) {
    AddEffect(3, "OnStacksCountTrigger[Count:3][AddEffects:[1]]", {{"Stacks", "StacksCount"}});
    for (int i = 0; i < 7; ++i) {
        mOwner.Effect.AddConfigEffect(3, mOwner.Uid);
    }
    // Seven additions make two full sets of three, each exchanged for one marker, and leave one
    // stack over.
    EXPECT_EQ(Stacks(mOwner), 2);
    EXPECT_EQ(Stacks(mOwner, 3), 1);
}

TEST_F(TriggeredEffectsTest, OnSceneAddHearsEveryObjectAndACycleOfItIsAnError) {
    Give(mOwner, "OnSceneAdd[ListenSid:1][SelfAddEffects:[2]][TargetAddEffects:[2:5]]");
    mFoe.Effect.AddConfigEffect(MARK, mFoe.Uid);
    // The listener bears the self effect, and the actor that received the heard effect gets the
    // target effect.
    EXPECT_EQ(Stacks(mOwner, OTHER_MARK), 1);
    EXPECT_EQ(Stacks(mFoe, OTHER_MARK), 5);

    // Effect 1 now brings effect 2 and effect 2 brings effect 1 again, so one addition would never
    // come to an end.
    Give(mOwner, "OnSceneAdd[ListenSid:2][TargetAddEffects:[1]]");
    const std::string error = Testing::ErrorText([&] { mFoe.Effect.AddConfigEffect(MARK, mFoe.Uid); });
    EXPECT_NE(error.find("effects add each other without end"), std::string::npos) << error;
}

class PlayerEffectsTest : public EffectScriptFixture {
protected:
    // AddFightingActor has to fill in the Uid of the record, because the actor is looked up by it
    // right after.
    BattleActor& PlaceHero(HexMapPos tile) {
        BattlePlayerFightActorData record{.Sid = DUMMY_SID, .Star = 1, .Pos = tile};
        mPlayer.AddFightingActor(record);
        return *Scene().GetBattleObject<BattleActor>(record.Uid);
    }

    BattlePlayer& StartWithPlayer() {
        AddActor(101);
        AddActor(102, {{"Quality", "1"}});
        StartScene(ARENA_SID, {{.Team = 0}}).Update();
        return *Scene().Players[0];
    }

    // Initialised through a member function that touches only the base fixture, which is complete
    // at this point.
    BattlePlayer& mPlayer = StartWithPlayer();
};

TEST_F(PlayerEffectsTest, EachWoundPaysThePlayerBehindIt) {
    const BattleActor& hero = PlaceHero({1, 1});
    const BattleActor& stranger = Spawn(DUMMY_SID, {2, 2});
    BattleActor& chest = Spawn(DUMMY_SID, {5, 5}, FOES);
    Give(chest, "OnBeDamageToPlayerGold[Value:3]", 2);
    Hit(hero, chest);
    Hit(hero, chest, "Physical##1");
    Hit(hero, chest, "Heal##50");
    Hit(stranger, chest);
    // The hero's two wounds, of 200 and of 1, pay 3 gold each, so their size does not matter. The
    // heal and the hit by an actor without a player pay nothing.
    EXPECT_EQ(mPlayer.Gold(), 6);
}

TEST_F(PlayerEffectsTest, AHeroKeepsItsWoundsAndLeavesTheLineUpAtDeath) {
    BattleActor& hero = PlaceHero({1, 1});
    BattleActor& sold = PlaceHero({2, 2});
    for (BattleActor* actor : {&hero, &sold}) {
        Give(*actor, "PlayerActorRoundRetainHpTillDeath", 1, {{"Duration", "-20"}});
    }
    SetProperty(hero, EName::Hp, 300);
    // The rest between rounds leaves the wounded hero at 300 instead of healing it.
    Scene().Script->Rest();
    EXPECT_EQ(hero.Property[EName::Hp], 300);

    Scene().Script->Fire();
    // The sold hero leaves the line-up but goes on fighting. Its death must then leave the count
    // at 1, while the death of the other hero brings it to 0.
    mPlayer.RemoveFightingActor(1, true);
    SetProperty(sold, EName::Hp, 0);
    Step(2);
    EXPECT_EQ(mPlayer.FightingActors.Count(), 1);
    SetProperty(hero, EName::Hp, 0);
    Step(2);
    EXPECT_EQ(mPlayer.FightingActors.Count(), 0);
}

} // namespace
} // namespace Battle
