/*
 * Flies a bullet and lets it hit. `Create` fills in parameters, configuration and position before
 * the scene gets the bullet, and `OnBegin` looks up the hit action by its configured name. Each
 * `Update` checks the life time, moves, then hits; `Steer` turns the bullet toward its point or
 * ends the flight.
 */
#include "battle/bullets/BattleBullet.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

BattleBullet* BattleBullet::Create(BattleScene& scene, const BattleObject& parent, uint32_t sid,
                                   FVector3 positionOffset, Params params) {
    auto& bullet = scene.CreateObject<BattleBullet>(parent.Uid);
    bullet.P = std::move(params);
    // Must come before the bullet begins, since `OnBegin` reads `HitAction` from this copy.
    BattleBulletConfig::CopyTo(sid, bullet);
    bullet.Angle = parent.Angle;
    bullet.Height = BattleNumber(positionOffset.Y);
    bullet.Team = bullet.P.Team;
    bullet.MoveTo(parent.Position() + parent.Forward() * positionOffset.X + parent.Right() * positionOffset.Z);
    // Without this, `Steer` would measure its first pass from a place where the bullet never was.
    bullet.LastPosition = bullet.Position();
    return scene.AddObject(bullet) ? &bullet : nullptr;
}

void BattleBullet::OnBegin() {
    BattleObject::OnBegin();
    BeginTime = Scene.Time();
    HitAction = BattleBulletHitActions::Find(BulletData.HitAction);
    if (HitAction == nullptr) {
        throw Quarn::KeyNotFoundError(BulletData.HitAction);
    }
}

void BattleBullet::OnEnd() {
    BattleObject::OnEnd();
    LastHitTime = 0;
    // Only the bullet's own set is emptied; a shared one still belongs to the attack or cast.
    mHitTargets.Clear();
}

void BattleBullet::Update() {
    if (P.LifeTime > 0 && Scene.Time() - BeginTime >= P.LifeTime) {
        Vanish();
        return;
    }
    BattleObject::Update();
    if (IsInScene() && BulletData.MoveSpeed > 0) {
        Move();
    }
    // Asked again because `Move` may have ended the flight; then the action is skipped.
    if (IsInScene() && HitAction != nullptr) {
        HitAction(*this);
    }
}

void BattleBullet::Vanish() {
    Scene.RemoveObject(Uid.SelfUid);
}

void BattleBullet::Move() {
    if (Steer()) {
        MoveTo(Position() + Forward() * BulletData.MoveSpeed.ToFloat() * BattleDef::FRAME_RATE_DELTA.ToFloat());
    } else {
        Vanish();
    }
}

/// False when the flight is over. Arrival is noticed one step after the bullet has passed its point.
bool BattleBullet::Steer() {
    // Once the target is gone, the bullet flies on to its last position.
    if (const auto* target = Scene.GetBattleObject<BattleActor>(P.TargetUid.SelfUid)) {
        P.TargetPoint = target->Position();
    }
    if (!P.TargetPoint) {
        // No point is known: a bullet without a target flies straight on, one whose target was
        // lost ends.
        return P.TargetUid.IsEmpty();
    }
    const FVector2 point = *P.TargetPoint;
    // Example on one axis: last at 0, now at 5, point at 4 gives 4 * -1 = -4, so the bullet is set
    // back to 4 and the flight ends.
    if (FVector2::Dot(point - LastPosition, point - Position()) <= 0) {
        MoveTo(point);
        return false;
    }
    LastPosition = Position();
    Look(point);
    return true;
}

void BattleBullet::Describe(BattleStateWriter& writer) const {
    BattleObject::Describe(writer);
    writer.Write("Target", P.TargetUid.SelfUid);
    writer.Write("BeginTime", BeginTime);
    writer.Write("LifeTime", P.LifeTime);
    writer.Write("LastHitTime", LastHitTime);
    writer.Write("HitActionParam1", BulletData.HitActionParam1);
    writer.Write("HitTarget", P.HitTargets != nullptr ? *P.HitTargets : mHitTargets);
    P.HitDamage.Describe(writer);
}

} // namespace Battle
