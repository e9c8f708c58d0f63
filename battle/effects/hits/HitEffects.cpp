/*
 * Strikes actors through `BattleHitUtility`, either at each trigger or in answer to the owner's
 * own hits. The two trigger scripts settle a damage in `OnBegin` and keep it in `mDamage`, so
 * later triggers reuse it without reading the attacker again. The splash script keeps only a
 * selector, and creates a damage for each target while it handles a hit.
 */
#include "battle/effects/hits/HitEffects.h"

#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/selection/BattleSelector.h"
#include "battle/selection/BattleTargetChecker.h"

namespace Battle {

void HitActorsEffect::OnBegin() {
    if (BattleActor* actor = OwnerActor()) {
        // The call asks for a set, but this script drops it, so actors that the cast or attack has
        // already hit can be hit again here.
        SharedUidSet unusedHitTargets;
        mDamage = BattleHitUtility::CreateHitDamage(*actor, Hit, Selector, unusedHitTargets);
    }
}

void HitActorsEffect::OnTrigger() {
    // A copy is scaled, so that triggers do not compound: -50 at 3 stacks deals -150 each time.
    BattleDamage damage = mDamage;
    damage.Value = Quarn::WrapMul(damage.Value, StacksCount);
    BattleHitUtility::HitActors(*Owner, Selector, damage);
}

void HitActorsEffect::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    mDamage.Describe(writer);
}

void HitOwnerEffect::OnBegin() {
    if (const BattleActor* attacker = AddedbyUid.GetActor(*Scene)) {
        mDamage = BattleDamage::Create(*Scene, attacker->Property, Hit);
    }
}

void HitOwnerEffect::OnTrigger() {
    if (auto* target = Owner->As<BattleActor>()) {
        BattleHitUtility::HitActor(AddedbyUid, *target, mDamage);
    }
}

void HitOwnerEffect::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    mDamage.Describe(writer);
}

const SharedHitData& AttackHitRangeEffect::HitData() {
    static const SharedHitData hitData = AttackBehavior::DefaultHitData()->Clone();
    return hitData;
}

void AttackHitRangeEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &AttackHitRangeEffect::OnHitTarget);
    mSelectorData = AttackBehavior::DefaultSelectorData();
    mSelectorData.Count = 0;
    mSelectorData.Distance = Distance;
    mSelectorData.CheckDatas.push_back(BattleTargetChecker::CreateAngleCheck(Angle));
}

void AttackHitRangeEffect::OnHitTarget(const HitTargetEvent& hit) {
    const BattleActor* attacker = OwnerActor();
    // The clone in `HitData` is what fails this comparison and stops a splash from setting off
    // another.
    if (attacker == nullptr || hit.Damage.HitData != AttackBehavior::DefaultHitData()) {
        return;
    }
    const UidSet& alreadyHit = *attacker->Behavior.Get<AttackBehavior>().HitTargets;
    for (BattleActor& target : BattleSelector::SelectActors(mSelectorData, *Owner, &alreadyHit)) {
        BattleDamage splash = BattleDamage::Create(*Scene, attacker->Property, HitData());
        // The damage is created inside the loop, so the factor applies once per target: at 0.5,
        // -80 becomes -40.
        splash.Value = (splash.Value * DamageFactor).ToInt();
        BattleHitUtility::HitActor(AddedbyUid, target, splash);
    }
}

} // namespace Battle
