/*
 * Exercises the life of effects on actors and bullets: adding, stacking, triggering, expiring and
 * removal, including hooks that add or remove effects while the system is at work. A probe script
 * writes its hooks to a static log and then runs the reaction a test has stored under the same
 * text. Most tests put probes on one owner, move the scene with Step and compare what TakeLog
 * hands over. Log and reactions outlive a single test, so the fixture's constructor clears both. A
 * begin hook runs inside the addition itself, while triggers and timed ends wait for a step.
 */
#include "battle/bullets/BattleBullet.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/selection/BattleSelector.h"
#include "battle/skills/SkillBehavior.h"
#include "serialization/json/FJson.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

using Calls = std::vector<std::string>;
using Uids = std::vector<uint32_t>;

/// Notes each hook as "begin 1", "trigger 1" or "end 1", and runs what the test has set for that.
class ProbeEffect : public BattleEffectScript {
public:
    // Static because the effect system creates the scripts, and a test needs one place to read
    // them all from.
    static inline Calls Log;
    // Keyed by the exact log text, such as "trigger 3", so a reaction belongs to one hook of one
    // sid.
    static inline std::map<std::string, std::function<void(BattleEffectScript&)>> Reactions;

private:
    void OnBegin() override { Note("begin"); }
    void OnTrigger() override { Note("trigger"); }
    void OnEnd() override { Note("end"); }

    void Note(const std::string& hook) {
        // A copy, not a reference: a reaction may cause further hooks, which grow Log and can move
        // its strings. The entry is written before the reaction runs, so nested hooks stand after
        // it.
        const std::string call = Log.emplace_back(hook + ' ' + std::to_string(Data.Sid));
        // Using [] alone would insert an empty function for an unknown key, and calling that
        // throws std::bad_function_call.
        if (Reactions.contains(call)) {
            Reactions[call](*this);
        }
    }
};

class EffectSystemTest : public BattleFixture {
protected:
    EffectSystemTest() {
        Quarn::TypeAssistant::Register<ProbeEffect>("Battle.ProbeEffect");
        ProbeEffect::Log.clear();
        ProbeEffect::Reactions.clear();
    }

    // Writes the config row for sid, then adds the effect with the owner as its own giver. A
    // repeated sid takes the new cells, which lets a loop try one rule after another on sid 1.
    BattleEffectScript* Add(uint32_t sid, Cells cells = {}, int32_t stacks = 1) {
        AddEffect(sid, "Probe", std::move(cells));
        return mOwner.Effect.AddConfigEffect(sid, mOwner.Uid, stacks);
    }

    // Also empties the log, so a call returns just the hooks since the call before it.
    static Calls TakeLog() { return std::exchange(ProbeEffect::Log, {}); }

    static Uids SidsOn(const BattleObject& object) {
        Uids sids;
        for (const BattleEffectScript* script : object.Effect.AllEffects()) {
            sids.push_back(script->Data.Sid);
        }
        return sids;
    }

    // Star 2 matters: it picks the 1 out of a duration of "9/1".
    BattleActor& mOwner = Spawn(DUMMY_SID, {1, 1}, 0, 2);
};

TEST_F(EffectSystemTest, TheStackingRuleDecidesWhatASecondAdditionDoes) {
    // The number "3" must behave just as Coexist does, where Find shows the newer script with its
    // 2 stacks. StacksCount joins the added 2 to the first 1 and gives 3, with an event and a
    // fresh start time but no new begin.
    const struct {
        const char* Rule;
        Calls Hooks;
        size_t Events;
        int32_t Stacks;
        bool IsRestarted;
    } cases[] = {
        {"Coexist", {"begin 1"}, 1, 2, true},
        {"3", {"begin 1"}, 1, 2, true},
        {"No", {}, 0, 1, false},
        {"RemoveOld", {"end 1", "begin 1"}, 1, 2, true},
        {"ResetTime", {}, 0, 1, true},
        {"StacksCount", {}, 1, 3, true},
    };
    for (const auto& [rule, hooks, events, stacks, isRestarted] : cases) {
        SCOPED_TRACE(rule);
        mOwner.Effect.ClearAll();
        Add(1, {{"Stacks", rule}});
        // Time has to move between the two additions, or a script that kept its old StartTime
        // would look restarted.
        Step();
        // Drops the hooks of ClearAll and of the first addition, so that the second one is judged
        // alone.
        TakeLog();
        const EventLog<AddEffectEvent> additions(mOwner);
        mOwner.Effect.AddConfigEffect(1, mOwner.Uid, 2);
        EXPECT_EQ(TakeLog(), hooks);
        EXPECT_EQ(additions.Count(), events);
        EXPECT_EQ(mOwner.Effect.Find(1)->StacksCount, stacks);
        EXPECT_EQ(mOwner.Effect.Find(1)->StartTime == Scene().Time(), isRestarted);
    }
}

TEST_F(EffectSystemTest, TriggersAtOnceThenByIntervalAndExpiresByTheOwnersStar) {
    // For star 2 the duration is 1 second. Effect 1 triggers on the first step, once within the
    // next 29 and again on the thirtieth, where it also ends. Effect 2 has a duration of 0 and
    // still triggers once before it ends. Effect 3, with a negative interval, stays without
    // triggering.
    Add(1, {{"Duration", "9/1"}, {"TriggerInterval", "0.5"}});
    Add(2, {{"Duration", "0"}});
    Add(3, {{"TriggerInterval", "-1"}});
    TakeLog();
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"trigger 2", "end 2", "trigger 1"}));
    Step(29);
    EXPECT_EQ(TakeLog(), Calls{"trigger 1"});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"trigger 1", "end 1"}));
    EXPECT_EQ(SidsOn(mOwner), Uids{3});
}

TEST_F(EffectSystemTest, RemovalTakesStacksFirstAndCanBeRefused) {
    // Held weakly, so the check further down can tell that the script is gone once its last stack
    // is taken.
    const Quarn::Weak<BattleEffectScript> script = Add(1, {}, 3);
    Add(2);
    EXPECT_TRUE(mOwner.Effect.Remove(1, 2));
    EXPECT_EQ(script->StacksCount, 1);
    {
        // Returning false refuses the removal. The listener lives until the end of this block,
        // after which the same call succeeds.
        const CaptureListener<RemoveEffectEvent> refusal(mOwner, [](auto&) { return false; });
        mOwner.Effect.Remove(1, 1);
        EXPECT_EQ(SidsOn(mOwner), (Uids{1, 2}));
    }
    EXPECT_TRUE(mOwner.Effect.Remove(1, 1));
    EXPECT_FALSE(script);
    EXPECT_FALSE(mOwner.Effect.Remove(1));
}

TEST_F(EffectSystemTest, ATriggerMayRemoveEveryEffectOrItsOwner) {
    // Effects are stepped from the last added to the first, so 3 runs while 1 and 2 still wait. It
    // ends all three and then asks for its own removal once more, yet the log must hold a single
    // "end 3" and no trigger of 1 or 2.
    ProbeEffect::Reactions["trigger 3"] = [](BattleEffectScript& self) {
        self.Owner->Effect.Remove(std::vector<uint32_t>{1, 2, 3}, 0);
        self.Owner->Effect.Remove(self);
    };
    // The owner can still be reached after its removal, but it takes no new effect and the
    // addition returns null.
    ProbeEffect::Reactions["trigger 5"] = [](BattleEffectScript& self) {
        self.Scene->RemoveObject(self.Owner->Uid.SelfUid);
        EXPECT_EQ(self.Owner->Effect.AddConfigEffect(1, self.AddedbyUid), nullptr);
    };
    // Removes another effect while the owner's effects are being ended; "end 4" must still come
    // just once.
    ProbeEffect::Reactions["end 5"] = [](BattleEffectScript& self) { self.Owner->Effect.Remove(4); };
    for (const uint32_t sid : {1, 2, 3}) {
        Add(sid, {{"Duration", "0"}});
    }
    TakeLog();
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"trigger 3", "end 1", "end 2", "end 3"}));

    Add(4);
    Add(5);
    const EventLog<RemoveEffectEvent> removals(Scene());
    Step(2);
    EXPECT_EQ(TakeLog(), (Calls{"begin 4", "begin 5", "trigger 5", "end 5", "end 4"}));
    EXPECT_EQ(removals.Count(), 0);
}

TEST_F(EffectSystemTest, AScriptThatRemovesItsOwnerAsItBeginsStillEnds) {
    ProbeEffect::Reactions["begin 1"] = [](auto& self) { self.Scene->RemoveObject(self.Owner->Uid.SelfUid); };
    Add(1);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"begin 1", "end 1"}));
}

TEST_F(EffectSystemTest, ACycleOfAdditionsStopsWithAnError) {
    // Each begin adds the same effect again, inside the addition before it. That Add(2) works
    // afterwards shows that the error leaves no block behind.
    ProbeEffect::Reactions["begin 1"] = [](auto& self) { self.Owner->Effect.AddConfigEffect(1, self.AddedbyUid); };
    EXPECT_EQ(Testing::ErrorText([&] { Add(1); }), "effects add each other without end, EffectSid:1");
    EXPECT_NE(Add(2), nullptr);
}

TEST_F(EffectSystemTest, ASelectorCanAskForAnEffect) {
    const auto marked = Quarn::FJson::Deserialize<BattleSelectorData>("1#0#Effect[2]#");
    Add(1);
    EXPECT_EQ(BattleSelector::SelectFirstActor(marked, mOwner), nullptr);
    Add(2);
    EXPECT_EQ(BattleSelector::SelectFirstActor(marked, mOwner), &mOwner);
}

TEST_F(EffectSystemTest, ARowWithoutAScriptIsAnError) {
    // The row is written directly, since Add would fill in the probe's name.
    AddRow<BattleEffectData>(1, {});
    EXPECT_EQ(Testing::ErrorText([&] { mOwner.Effect.AddConfigEffect(1, mOwner.Uid); }),
              "OwnerUid:1#1#1#1 EffectSid:1 not found script: ");
}

TEST_F(EffectSystemTest, ABulletGetsEffectsOnlyWhileItsShooterIsThere) {
    AddEffect(1, "Probe");
    // "1:2" asks for effect 1 with 2 stacks.
    AddBullet(1, {{"HitAction", "Hit"}, {"BirthAddEffects", "1:2"}});
    BattleBullet* bullet = BattleBullet::Create(Scene(), mOwner, 1, {}, {});
    EXPECT_EQ(bullet->Effect.Find(1)->OwnerActor(), &mOwner);
    EXPECT_EQ(bullet->Effect.Find(1)->StacksCount, 2);
    Scene().RemoveObject(mOwner.Uid.SelfUid);
    EXPECT_EQ(bullet->Effect.AddConfigEffect(1, bullet->Uid), nullptr);
}

TEST_F(EffectSystemTest, TheEndOfACastAndDeathEachClearTheirClasses) {
    // The duration decides what clears an effect: -2 goes with the end of the cast, and -20
    // outlives even death. The passive effect's 0 is turned into -10, which outlasts the cast but
    // not death. Effect 4, given no duration, also goes at death.
    AddEffect(1, "Probe", {{"Duration", "-20"}});
    AddEffect(2, "Probe", {{"Duration", "0"}});
    AddEffect(3, "Probe", {{"Duration", "-2"}});
    AddEffect(4, "Probe");
    AddSkill(1, {{"Duration", "1"}, {"PassiveEffects", "2"}, {"StartAddEffects", "3"}, {"TriggerAddEffects", "4"}});
    AddActor(1, {{"BirthAddEffects", "1"}, {"Skills", "1"}, {"Mp", "1"}});
    BattleActor& actor = Spawn(1, {2, 2});
    Step();
    EXPECT_EQ(actor.Effect.Find(2)->Duration, -10);
    actor.Behavior.Do<SkillBehavior>();
    Step();
    EXPECT_EQ(SidsOn(actor), (Uids{1, 2, 3, 4}));
    Step(30);
    EXPECT_EQ(SidsOn(actor), (Uids{1, 2, 4}));

    ProbeEffect::Reactions["end 4"] = [&](auto&) { SetProperty(actor, EName::Hp, 500); };
    SetProperty(actor, EName::Hp, 0);
    Step();
    EXPECT_EQ(SidsOn(actor), Uids{1});
    EXPECT_EQ(actor.Property[EName::Hp], 0) << "an effect that ends cannot revive the dying";
}

TEST_F(EffectSystemTest, TheEffectsOfACastThatDeathCutsShortCannotReviveTheCaster) {
    AddEffect(1, "Probe", {{"Duration", "-2"}});
    AddSkill(1, {{"Duration", "9"}, {"StartAddEffects", "1"}});
    AddActor(1, {{"Skills", "1"}, {"Mp", "1"}});
    BattleActor& actor = Spawn(1, {2, 2});
    actor.Behavior.Do<SkillBehavior>();
    ProbeEffect::Reactions["end 1"] = [&](auto&) { SetProperty(actor, EName::Hp, 500); };
    SetProperty(actor, EName::Hp, 0);
    Step();
    // Shows that the reaction did run; without this, the Hp check below could pass with nothing
    // tested.
    EXPECT_EQ(TakeLog().back(), "end 1");
    EXPECT_EQ(actor.Property[EName::Hp], 0);
}

} // namespace
} // namespace Battle
