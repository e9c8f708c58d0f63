#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/math/FVector3.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/bullets/BattleBulletHitActions.h"
#include "battle/core/UidSet.h"
#include "battle/hits/BattleDamage.h"
#include "battle/objects/BattleObject.h"

namespace Battle {

using Quarn::FVector3;

/// A projectile. With a target it homes on it, with only a point it flies there and vanishes, and with neither it flies
/// straight on until its life time is over. After every move it runs its hit action. It holds no tile.
class BattleBullet final : public BattleObject {
public:
    static constexpr EBattleObjectType TYPE = EBattleObjectType::Bullet;

    struct Params {
        /// 0 or less for no limit.
        BattleNumber LifeTime;
        BattleUid TargetUid;
        std::string AssetPath;
        /// While a target is followed, its last position.
        std::optional<FVector2> TargetPoint;
        /// The time between area hits.
        BattleNumber HitInterval;
        BattleDamage HitDamage;
        uint8_t Team = 0;
        /// Those of the attack or cast that fired the bullet, or null.
        SharedUidSet HitTargets;
    };

    explicit BattleBullet(BattleScene& scene) : BattleObject(scene, TYPE) {}

    /// Fires a bullet from `parent`; the offset is forward, up and right of it. Null when the scene refused.
    static BattleBullet* Create(BattleScene& scene, const BattleObject& parent, uint32_t sid, FVector3 positionOffset,
                                Params params);

    /// Puts the bullet anywhere, whatever the tile there.
    void MoveTo(FVector2 position) { StorePosition(position); }

    /// Leaves the scene.
    void Vanish();

    /// The shared set, or else the bullet's own.
    UidSet& HitTargets() { return P.HitTargets != nullptr ? *P.HitTargets : mHitTargets; }

    void Describe(BattleStateWriter& writer) const override;

    /// The bullet's own copy, which effects may change.
    BattleBulletData BulletData;
    Params P;
    BattleNumber LastHitTime;
    /// Above the ground; only the view cares.
    BattleNumber Height;
    BattleNumber BeginTime;
    BattleBulletHitActions::Action HitAction = nullptr;
    /// Where it was before its last move.
    FVector2 LastPosition;

private:
    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

    void Move();
    bool Steer();

    UidSet mHitTargets;
};

} // namespace Battle
