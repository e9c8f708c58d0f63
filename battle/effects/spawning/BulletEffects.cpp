/*
 * Fires bullets whose damage is fixed when the effect begins. The base's `OnBegin` settles the
 * damage and the hit targets, then calls `Prepare`, where derived scripts resolve values for the
 * actor's star or choose a point. Each trigger then goes through `Fire`, which puts the settled
 * damage and targets into every bullet's parameters. The last script fires nothing: it watches the
 * scene for new bullets and edits those that match.
 */
#include "battle/effects/spawning/BulletEffects.h"

#include <utility>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {

void BulletEffectScript::OnBegin() {
    if (BattleActor* actor = OwnerActor()) {
        BattleSelectorData selector;
        // The call fills both `selector` and `mHitTargets`, so `Prepare` has to come after it.
        mDamage = BattleHitUtility::CreateHitDamage(*actor, Hit, selector, mHitTargets);
        Prepare(*actor, selector);
    }
}

BattleBullet* BulletEffectScript::Fire(const BattleObject& parent, uint32_t sid, FVector3 offset,
                                       BattleBullet::Params params) {
    if (!Owner->IsInScene()) {
        return nullptr;
    }
    params.HitDamage = mDamage;
    // The set is shared, not copied, so the bullets of one effect and the cast or attack behind it
    // use the same record of who has been hit.
    params.HitTargets = mHitTargets;
    return BattleBullet::Create(*Scene, parent, sid, offset, std::move(params));
}

void BulletEffectScript::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    mDamage.Describe(writer);
}

void CreateBulletEffect::OnTrigger() {
    for (const BattleActor& target : BattleSelector::SelectActors(SelectorData, *Owner, mHitTargets.get())) {
        // Looked up again for each target, so bullets stop coming if the parent disappears between
        // two shots.
        if (const BattleObject* parent = Owner->Uid.GetParent(*Scene)) {
            Fire(*parent, BulletSid, Offset,
                 {.LifeTime = LifeTime,
                  .TargetUid = target.Uid,
                  .AssetPath = AssetPath,
                  .HitInterval = HitInterval,
                  .Team = Owner->Team});
        }
    }
}

void CreateBulletForwardEffect::Prepare(const BattleActor& actor, const BattleSelectorData& /*selector*/) {
    // These values are read once, so a star gained later does not change an effect that is already
    // running.
    mTime = Time.Get(actor.Star);
    mRange = Range.Get(actor.Star);
    mCount = Count.Get(actor.Star);
}

void CreateBulletForwardEffect::OnTrigger() {
    // An empty list has no valid index to draw.
    if (Sids.empty()) {
        return;
    }
    for (int i = 0; i < mCount; ++i) {
        // Passing the size relies on `NextInt` leaving out its upper bound. The three draws come
        // in a fixed order and before the parent is looked up, so the scene's random sequence
        // advances equally whether or not a bullet is fired. Reordering them changes the results
        // of later draws.
        const uint32_t sid = Sids[Scene->Random.NextInt(0, static_cast<int32_t>(Sids.size()))];
        const float sideways = Scene->Random.NextFloat(-mRange.Y, mRange.Y);
        const float forward = Scene->Random.NextFloat(-mRange.X, mRange.X);
        if (const BattleObject* parent = Owner->Uid.GetParent(*Scene)) {
            Fire(*parent, sid, {Offset.X + forward, Offset.Y, Offset.Z + sideways},
                 {.LifeTime = mTime, .HitInterval = HitInterval, .Team = parent->Team});
        }
    }
}

void ScatterShotEffect::Prepare(const BattleActor& actor, const BattleSelectorData& /*selector*/) {
    mBulletCount = BulletCount.Get(actor.Star);
    // The doubled range covers both sides, and the division drops the remainder: a range of 45
    // with 4 bullets steps by 90 / 4 = 22. No bullets means no step, which avoids dividing by
    // zero.
    mAngleAddDelta = mBulletCount > 0 ? Quarn::WrapMul(AngleRange, 2) / mBulletCount : 0;
    mBulletTime = BulletTime.Get(actor.Star);
}

void ScatterShotEffect::OnTrigger() {
    // With that example and a facing of 90, the bullets fly at 45, 67, 89 and 111.
    BattleNumber angle = Owner->Angle - AngleRange;
    for (int i = 0; i < mBulletCount; ++i) {
        const BattleBullet::Params params{.LifeTime = mBulletTime, .Team = Owner->Team};
        if (BattleBullet* bullet = Fire(*Owner, BulletSid, BulletOffset, params)) {
            bullet->Angle = angle;
        }
        // The angle advances even when `Fire` returns null, so a refused bullet leaves a gap and
        // the others keep their directions.
        angle += mAngleAddDelta;
    }
}

void PointBulletEffectScript::Prepare(const BattleActor& actor, const BattleSelectorData& selector) {
    // Clears what `OnBegin` has just filled in, so that `Fire` does not hand the bullet the set of
    // the cast or attack.
    mHitTargets = nullptr;
    mBulletPosition = ChoosePoint(actor, selector);
}

void PointBulletEffectScript::OnTrigger() {
    const BattleBullet::Params params{
        .LifeTime = LifeTime, .AssetPath = AssetPath, .HitInterval = HitInterval, .Team = Owner->Team};
    if (BattleBullet* bullet = Fire(*Owner, BulletSid, FVector3::Zero, params)) {
        bullet->MoveTo(mBulletPosition);
        bullet->BulletData.Selector = Selector;
    }
}

void PointBulletEffectScript::Describe(BattleStateWriter& writer) const {
    BulletEffectScript::Describe(writer);
    writer.WriteFloat("BulletX", mBulletPosition.X);
    writer.WriteFloat("BulletY", mBulletPosition.Y);
}

FVector2 CreateBulletInCentralEffect::ChoosePoint(const BattleActor& /*actor*/,
                                                  const BattleSelectorData& selector) const {
    const BattleSelector::Result targets = BattleSelector::SelectActors(selector, *Owner);
    // Without targets there is no first one to start the box from.
    if (targets.Count() == 0) {
        return Owner->Position();
    }
    // Starting from a real target keeps the origin out of the box. Targets at (2, 0), (3, 1) and
    // (4, 6) give the centre (3, 3), which is not their average.
    FVector2 low = (*targets.begin()).Position();
    FVector2 high = low;
    for (const BattleActor& target : targets) {
        low = FVector2::Min(low, target.Position());
        high = FVector2::Max(high, target.Position());
    }
    return FVector2::Lerp(low, high, BattleNumber::OneHalf.ToFloat());
}

// Asked once, when the effect begins, so a later cast does not move the point.
FVector2 CreateBulletInSkillPointEffect::ChoosePoint(const BattleActor& actor,
                                                     const BattleSelectorData& /*selector*/) const {
    return actor.Behavior.Get<SkillBehavior>().P.TargetPoint;
}

void OnCreateBulletSetHitActionParamsEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    // Listens to the scene, not to the owner, so objects of other owners arrive too and have to be
    // filtered out.
    AutoRemoveListener.Listen(*Scene, this, &OnCreateBulletSetHitActionParamsEffect::OnAddObject);
}

void OnCreateBulletSetHitActionParamsEffect::OnAddObject(const AddObjectEvent& added) {
    auto* bullet = added.Target->As<BattleBullet>();
    if (bullet != nullptr && AppliesTo(*bullet)) {
        bullet->BulletData.HitActionParam1 = HitActionParam1;
        bullet->BulletData.HitActionParam2 = HitActionParam2;
        bullet->BulletData.HitActionParam3 = HitActionParam3;
    }
}

bool OnCreateBulletSetHitActionParamsEffect::AppliesTo(const BattleBullet& bullet) const {
    // Only the direct parent counts: a bullet whose parent is itself a child of the owner is
    // passed over.
    return bullet.Uid.ParentUid == Owner->Uid.SelfUid && (BulletSid == 0 || bullet.ObjectData.Sid == BulletSid) &&
           (HitAction.empty() || bullet.BulletData.HitAction == HitAction);
}

} // namespace Battle
