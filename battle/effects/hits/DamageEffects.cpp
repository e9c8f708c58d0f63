/*
 * Alters the damage of a hit while it is being worked out. Each script registers a listener on its
 * owner, for hits it deals or hits it takes, and the callback edits the `BattleDamage` inside the
 * event in place. The callbacks return true whether or not they changed anything, so a failed
 * condition leaves the hit as it was. The two intensify scripts differ only in the event they hear
 * and in who counts as the other party, and share `Intensify` for the rest.
 */
#include "battle/effects/hits/DamageEffects.h"

#include "battle/hits/BattleHitData.h"
#include "battle/objects/BattleObject.h"
#include "battle/selection/BattleTargetChecker.h"

namespace Battle {
namespace {

constexpr int32_t LISTEN_LEVEL = 0;
/// Only a mark: no dispatch acts on it, so such a listener too hears every hit until its effect ends.
constexpr bool LISTEN_ONCE = true;

bool IsOfType(const BattleDamage& damage, EBattleDamageType types) {
    // `None` as the limit means no limit, not damage without a type.
    return types == EBattleDamageType::None || HasFlag(damage.HitData->DamageType, types);
}

/// An object that has left the scene passes nothing.
bool Passes(const BattleObject& self, BattleUid otherUid, std::span<const BattleTargetCheckData> checks) {
    const BattleObject* other = otherUid.GetObject(self.Scene);
    return other != nullptr && BattleTargetChecker::Check(self, *other, checks);
}

} // namespace

void AddDamageEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &AddDamageEffect::OnHitTarget);
}

bool AddDamageEffect::OnHitTarget(HitTargetEvent& hit) {
    if (!IsOfType(hit.Damage, DamageTypeLimit)) {
        return true;
    }
    if (IsPercentage) {
        hit.Damage.AddPercentage += BattleNumber(Value * BattleNumber::BASE_POINT_DECIMAL);
    } else {
        // Stacks play no part here, unlike in `Intensify`: a `Value` of 50 at 3 stacks adds 50,
        // not 150.
        hit.Damage.Value = Quarn::WrapAdd(hit.Damage.Value, Value);
    }
    return true;
}

void HitDamageAllowCritEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &HitDamageAllowCritEffect::OnHitTarget);
}

bool HitDamageAllowCritEffect::OnHitTarget(HitTargetEvent& hit) {
    hit.Damage.Allow |= EBattleHitAllow::Crit;
    return true;
}

void OnHitTargetDamageForceCritEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnHitTargetDamageForceCritEffect::OnHitTarget, LISTEN_LEVEL, LISTEN_ONCE);
}

bool OnHitTargetDamageForceCritEffect::OnHitTarget(HitTargetEvent& hit) {
    // An exact comparison, so damage that combines `Heal` with another type is not a pure heal and
    // can be forced to crit even without `IsContainHeal`.
    const bool isPureHeal = hit.Damage.HitData->DamageType == EBattleDamageType::Heal;
    if ((IsContainHeal || !isPureHeal) && Passes(*Owner, hit.TargetUid, Checks)) {
        hit.Damage.IsCrit = true;
    }
    return true;
}

void DamageIntensifyEffectScript::Intensify(BattleDamage& damage, BattleUid otherParty) {
    // Stricter than the test for forced crits: a hit with `Heal` among its types is left out, even
    // if it also has others.
    const bool isExcludedHeal = !IsContainHeal && HasFlag(damage.HitData->DamageType, EBattleDamageType::Heal);
    if (isExcludedHeal || !IsOfType(damage, DamageType) || !Passes(*Owner, otherParty, Checks)) {
        return;
    }
    // The fixed amount and the percentage both grow with the stacks: `Value` 50 at 3 stacks gives
    // 150, added to the damage as it is or taken as the raw form of a `BattleNumber`.
    const int32_t amount = Quarn::WrapMul(Value, StacksCount);
    if (IsFixed) {
        damage.Value = Quarn::WrapAdd(damage.Value, amount);
    } else {
        damage.AddPercentage += BattleNumber::FromRaw(amount);
    }
    // Reached only after the damage was changed, so hits that fail a condition do not count as
    // triggers.
    Trigger();
}

void OnHitTargetDamageIntensifyEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnHitTargetDamageIntensifyEffect::OnHitTarget, LISTEN_LEVEL, LISTEN_ONCE);
}

bool OnHitTargetDamageIntensifyEffect::OnHitTarget(HitTargetEvent& hit) {
    Intensify(hit.Damage, hit.TargetUid);
    return true;
}

void OnBeHitDamageIntensifyEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnBeHitDamageIntensifyEffect::OnBeHit, LISTEN_LEVEL, LISTEN_ONCE);
}

bool OnBeHitDamageIntensifyEffect::OnBeHit(BeHitEvent& hit) {
    // The owner is the one being hit, so `Checks` are applied to the attacker.
    Intensify(hit.Damage, hit.AttackerUid);
    return true;
}

} // namespace Battle
