/*
 * Carries a hit from the choice of targets to the change of hit points. `CreateHitDamage` builds
 * the damage from whatever the actor is running, the `HitActors` overloads select targets, and
 * `HitActor` lands the damage on one of them. There the attacker's listeners may refuse or rewrite
 * it first, then the target's; only after that is the value made final, the effects added and the
 * hit points changed, with the finish events last.
 */
#include "battle/hits/BattleHitUtility.h"

#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitData.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {
namespace {

using EName = BattleProperty::EName;

bool WouldChangeAnything(const BattleActor& target, const BattleDamage& damage) {
    // The scene check matters inside `HitActors`, where an earlier hit of the same loop may have
    // removed a later target. A value of 0 stops the whole hit, including the effects it would
    // have added.
    if (damage.Value == 0 || damage.HitData == nullptr || !target.IsInScene()) {
        return false;
    }
    const bool isHeal = damage.HitData->DamageType == EBattleDamageType::Heal;
    // A heal on an actor at full hit points does not land, so it raises no events and adds no
    // effects either.
    return !isHeal || target.Property[EName::Hp] != target.Property[EName::HpMax];
}

void StealLife(BattleActor& attacker, const BattleDamage& damage) {
    if (damage.Value < 0 && HasFlag(damage.Allow, EBattleHitAllow::LifeSteal)) {
        // Works on the final value of the hit, not on the hit points the target had left: at a
        // life steal of 0.2, a value of -150 heals 30 even if the target had only 10.
        const int32_t heal = (attacker.Property.GetNumber(EName::LifeSteal) * Quarn::WrapNeg(damage.Value)).ToInt();
        attacker.Property.Add(BattleHitUtility::CALLER, attacker.Uid, EName::Hp, heal);
    }
}

} // namespace

bool BattleHitUtility::HitActor(BattleUid attackerUid, BattleActor& target, const BattleDamage& damage) {
    if (!WouldChangeAnything(target, damage)) {
        return false;
    }
    BattleActor* attacker = attackerUid.GetActor(target.Scene);
    HitTargetEvent dealt{.TargetUid = target.Uid, .Damage = damage};
    if (attacker != nullptr && !attacker->DispatchCaptureEvent(dealt)) {
        return false;
    }
    // Starts from `dealt`, not from the `damage` passed in, so the target's listeners see what the
    // attacker's have rewritten.
    BeHitEvent taken{.AttackerUid = attackerUid, .Damage = dealt.Damage};
    // A listener may have taken the target out of the scene without refusing the hit, so its
    // presence is checked again.
    if (!target.DispatchCaptureEvent(taken) || !target.IsInScene()) {
        return false;
    }
    // Comes before the effects are added, so a resistance change brought by this hit's own effects
    // does not alter its damage. The result is copied back so that both finish events carry the
    // same final damage.
    taken.Damage.CalcFinalValue(target.Property);
    dealt.Damage = taken.Damage;

    target.Effect.AddConfigEffects(taken.Damage.HitData->TargetAddEffect, attackerUid);
    if (attacker != nullptr) {
        attacker->Effect.AddConfigEffects(taken.Damage.HitData->AttackerAddEffect, attackerUid);
    }
    target.Property.Add(CALLER, attackerUid, EName::Hp, taken.Damage.Value);
    if (attacker != nullptr) {
        StealLife(*attacker, taken.Damage);
        attacker->DispatchFinishEvent(dealt);
    }
    target.DispatchFinishEvent(taken);
    return true;
}

bool BattleHitUtility::HitActors(BattleObject& attacker, BattleNumber& lastHitTime, BattleNumber hitInterval,
                                 const BattleSelectorData& selector, const BattleDamage& damage, UidSet& hitTargets) {
    const BattleNumber now = attacker.Scene.Time();
    // A last time of 0 passes at once. With an interval of 0.5 and a last hit at 2.0, a call at
    // 2.3 is turned away and one at 2.5 goes through.
    if (lastHitTime != 0 && now - lastHitTime < hitInterval) {
        return false;
    }
    // A new interval may hit the same actors again. With an interval of 0 the set keeps growing,
    // which is what limits each actor to one hit.
    if (hitInterval != 0) {
        hitTargets.Clear();
    }
    // Set before the targets are known, so a round that hits nobody uses up the interval too.
    lastHitTime = now;
    bool hasHit = false;
    for (BattleActor& target : BattleSelector::SelectActors(selector, attacker, &hitTargets)) {
        if (HitActor(attacker.Uid, target, damage)) {
            // Only hits that landed are recorded; an actor whose listener refused can be tried
            // again on a later call.
            hitTargets.Add(target.Uid.SelfUid);
            hasHit = true;
        }
    }
    return hasHit;
}

bool BattleHitUtility::HitActors(BattleObject& attacker, const BattleSelectorData& selector, const BattleDamage& damage,
                                 const Checker& checker, const Callback& callback) {
    bool hasHit = false;
    for (BattleActor& target : BattleSelector::SelectActors(selector, attacker)) {
        if ((!checker || checker(target)) && HitActor(attacker.Uid, target, damage)) {
            callback(target);
            hasHit = true;
        }
    }
    return hasHit;
}

BattleDamage BattleHitUtility::CreateHitDamage(BattleActor& actor, SharedHitData& hitData, SharedUidSet& hitTargets) {
    if (const auto& skill = actor.Behavior.Get<SkillBehavior>(); skill.IsRunning()) {
        // The behaviour's own set is handed out, not a new one, so hits recorded through it are
        // shared with the skill or attack.
        hitTargets = skill.HitTargets;
        hitData = skill.CurrentSkillData().HitData;
    } else if (const auto& attack = actor.Behavior.Get<AttackBehavior>(); attack.IsRunning()) {
        hitTargets = attack.HitTargets;
        hitData = AttackBehavior::DefaultHitData();
    } else {
        hitTargets = nullptr;
    }
    return BattleDamage::Create(actor.Scene, actor.Property, hitData);
}

BattleDamage BattleHitUtility::CreateHitDamage(BattleActor& actor, SharedHitData& hitData, BattleSelectorData& selector,
                                               SharedUidSet& hitTargets) {
    // Skill before attack, as in the overload called below; a different order could pair the
    // selector of one with the damage of the other. With neither running, `selector` is left as it
    // was.
    if (auto& skill = actor.Behavior.Get<SkillBehavior>(); skill.IsRunning()) {
        selector = skill.CurrentSelectorData();
    } else if (actor.Behavior.IsRunning<AttackBehavior>()) {
        selector = AttackBehavior::DefaultSelectorData();
    }
    return CreateHitDamage(actor, hitData, hitTargets);
}

} // namespace Battle
