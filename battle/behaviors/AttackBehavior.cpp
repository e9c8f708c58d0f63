/*
 * Plays one normal attack on its own clock. The start fixes the damage and the speed, and each
 * update moves the clock on and calls `Action`, which delivers the hit once at the trigger time
 * and stops the behaviour at the end of its duration. `OnEnd` resets the clock and the hit mark,
 * and the next start relies on that.
 */
#include "battle/behaviors/AttackBehavior.h"

#include "battle/actors/BattleActor.h"
#include "battle/bullets/BattleBullet.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitData.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleTargetChecker.h"

namespace Battle {
namespace {

// Made at start-up, not on first use, so that the first attack of a process does not allocate.
const SharedHitData DEFAULT_HIT_DATA = std::make_shared<BattleHitData>(BattleHitData{
    .DamageType = EBattleDamageType::Physical,
    .Allow = EBattleHitAllow::All,
    .DamageValueAddition1 = {BattleProperty::EName::PhysicalAttack, BattleNumber::BASE_POINT},
    .Flags = BattleHitData::EHitFlags::Attack,
});

const BattleSelectorData DEFAULT_SELECTOR_DATA{
    .Count = 1,
    .Sort = BattleSelectorData::SORT_BY_DISTANCE,
    .CheckDatas = {{.Index = BattleTargetChecker::AliveIndex}, {.Index = BattleTargetChecker::EnemyIndex}},
};

} // namespace

const SharedHitData& AttackBehavior::DefaultHitData() {
    return DEFAULT_HIT_DATA;
}

const BattleSelectorData& AttackBehavior::DefaultSelectorData() {
    return DEFAULT_SELECTOR_DATA;
}

// A running attack is never renewed, as `isFirst` is then false. The speed is tested before
// `Period` divides by it. With an attack speed of 1.25 the period is 0.8 seconds, counted from the
// start of the last attack and not from its end.
bool AttackBehavior::CheckDo(bool isFirst, const uint32_t& /*targetUid*/) const {
    return isFirst && Owner.Property[BattleProperty::EName::AttackSpeed] > 0 &&
           Scene.Time() - LastAttackTime >= Period();
}

void AttackBehavior::OnBegin(const uint32_t& targetUid) {
    LastAttackTime = Scene.Time();
    TargetUid = targetUid;
    HitDamage = BattleDamage::Create(Scene, Owner.Property, DEFAULT_HIT_DATA);
    Owner.Look(Scene.GetBattleObject(TargetUid, true)->Position());
    RefreshTimeScale();
    // Called at once, so that a trigger time of 0 hits in the frame in which the attack starts.
    Action();
}

void AttackBehavior::OnEnd() {
    HitTargets->Clear();
    Time = 0;
    IsHit = false;
}

void AttackBehavior::Update() {
    Time += BattleDef::FRAME_RATE_DELTA * AttackTimeScale;
    Action();
}

void AttackBehavior::RefreshTimeScale() {
    const BattleNumber duration = Owner.ActorData.AttackDurationTime;
    const BattleNumber period = Period();
    // An attack of 1 second with a period of 0.8 runs at 1.25, so a trigger time of 0.5 is reached
    // after 0.4 real seconds. A shorter attack is not stretched; it runs at 1.
    AttackTimeScale = period > 0 && duration > period ? duration / period : 1;
}

BattleNumber AttackBehavior::Period() const {
    return 1 / Owner.Property.GetNumber(BattleProperty::EName::AttackSpeed);
}

void AttackBehavior::Action() {
    if (!IsHit && Time >= Owner.ActorData.AttackTriggerTime) {
        // Marked first: a hit that gets its attacker stunned ends the attack, which clears the mark for the next one.
        IsHit = true;
        // The target may be gone by now. Nothing is delivered then, but the trigger event still
        // goes out.
        if (auto* target = Scene.GetBattleObject<BattleActor>(TargetUid)) {
            Deliver(*target);
        }
        Owner.DispatchFinishEvent(AttackTriggerEvent{});
    }
    // If the hit itself ended the attack, `OnEnd` has set the clock back to 0, so with a positive
    // duration nothing is stopped here.
    if (Time >= Owner.ActorData.AttackDurationTime) {
        Owner.Behavior.Stop(this);
    }
}

void AttackBehavior::Deliver(BattleActor& target) {
    const BattleActorData& data = Owner.ActorData;
    // A shot is released however far the target has gone. A melee blow checks the reach again and
    // misses a target that walked out of it since the start.
    if (data.AttackBullet != 0) {
        BattleBullet::Create(Scene, Owner, data.AttackBullet, data.AttackBulletPositionOffset,
                             {.TargetUid = target.Uid,
                              .AssetPath = data.AttackBulletAsset,
                              .HitDamage = HitDamage,
                              .Team = Owner.Team,
                              .HitTargets = HitTargets});
    } else if (Owner.IsInAttackDistance(target)) {
        // Entered before the hit: if the hit ends the attack, `OnEnd` clears the set, and an entry
        // made afterwards would be left over for the next attack.
        HitTargets->Add(TargetUid);
        BattleHitUtility::HitActor(Owner.Uid, target, HitDamage);
    }
}

void AttackBehavior::Describe(BattleStateWriter& writer) const {
    writer.Write("LastAttackTime", LastAttackTime);
    writer.Write("AttackHitTarget", *HitTargets);
    // `OnEnd` leaves the target and the damage in place, so outside an attack they are stale and
    // are not written.
    if (IsRunning()) {
        writer.Write("AttackTarget", TargetUid);
        writer.Write("AttackTime", Time);
        writer.Write("AttackTimeScale", AttackTimeScale);
        writer.Write("IsHit", IsHit);
        HitDamage.Describe(writer);
    }
}

} // namespace Battle
