#pragma once

#include "battle/effects/BattleEffectScript.h"
#include "battle/hits/BattleHitData.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/skills/SkillBehavior.h"
#include "serialization/json/FJson.h"
#include "tests/battle/BattleFixture.h"

namespace Battle {

/// The arena, with short ways to put a script on an object from its text and to see what it did.
class EffectScriptFixture : public BattleFixture {
protected:
    /// Two effects that do nothing but count their stacks.
    static constexpr uint32_t MARK = 1;
    static constexpr uint32_t OTHER_MARK = 2;
    /// A dummy with one mana, whose skill lasts two seconds and hits the live enemies for 70 at its first step.
    static constexpr uint32_t CASTER_SID = 9001;
    static constexpr uint8_t FOES = 50;

    EffectScriptFixture() {
        AddEffect(MARK, "None", {{"Stacks", "StacksCount"}});
        AddEffect(OTHER_MARK, "None", {{"Stacks", "StacksCount"}});
        AddSkill(1,
                 {{"Duration", "2"}, {"HitData", "Magical##70"}, {"Selector", "0#9#Alive,Enemy#"}, {"Action", "Hit"}});
        AddActor(CASTER_SID, {{"Skills", "1"}, {"Mp", "0"}, {"MpMax", "1"}});
    }

    /// Adds a new row for the script, and that effect on the object's own behalf.
    BattleEffectScript& Give(BattleObject& object, const std::string& script, int32_t stacks = 1, Cells cells = {}) {
        AddEffect(++mLastSid, script, std::move(cells));
        return *object.Effect.AddConfigEffect(mLastSid, object.Uid, stacks);
    }

    static int32_t Stacks(const BattleObject& object, uint32_t sid = MARK) {
        const BattleEffectScript* script = object.Effect.Find(sid);
        return script != nullptr ? script->StacksCount : 0;
    }

    static int32_t Wounds(const BattleActor& actor) { return actor.Property[EName::HpMax] - actor.Property[EName::Hp]; }

    /// Lands the hit and answers the hit points that it cost.
    int32_t Hit(const BattleActor& attacker, BattleActor& target, const std::string& hitText = "Physical##200") {
        const auto hit = std::make_shared<BattleHitData>(Quarn::FJson::Deserialize<BattleHitData>(hitText));
        const int32_t before = Wounds(target);
        BattleHitUtility::HitActor(attacker.Uid, target, BattleDamage::Create(Scene(), attacker.Property, hit));
        return Wounds(target) - before;
    }

    /// Breaks off any running cast and starts another.
    static SkillBehavior& Cast(BattleActor& caster, FVector2 point = {}) {
        caster.Behavior.Stop<SkillBehavior>();
        SetProperty(caster, EName::Mp, 1);
        caster.Behavior.Do<SkillBehavior>({.TargetPoint = point});
        return caster.Behavior.Get<SkillBehavior>();
    }

private:
    uint32_t mLastSid = 100;
};

} // namespace Battle
