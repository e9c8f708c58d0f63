/*
 * Looks up a bullet's hit action by its table name and carries it out. The two tracing actions
 * wait until the bullet is at distance 0 from its one target, while the other two leave the choice
 * to the selector. Both kinds share the bullet's record of hit targets.
 */
#include "battle/bullets/BattleBulletHitActions.h"

#include "battle/actors/BattleActor.h"
#include "battle/bullets/BattleBullet.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"

namespace Battle {
namespace {

constexpr std::pair<std::string_view, BattleBulletHitActions::Action> BULLET_ACTIONS[] = {
    {"Trace", &BattleBulletHitActions::Trace},
    {"TraceRicochet", &BattleBulletHitActions::TraceRicochet},
    {"Hit", &BattleBulletHitActions::Hit},
    {"HitOnce", &BattleBulletHitActions::HitOnce},
};

/// True when the bullet has reached its target, even if the hit was refused.
bool HitTracedTarget(BattleBullet& bullet) {
    // Looked up by id on every call. While the lookup finds nobody the answer is false, so neither
    // tracing action makes the bullet vanish.
    auto* target = bullet.Scene.GetBattleObject<BattleActor>(bullet.P.TargetUid.SelfUid);
    if (target == nullptr || bullet.DistanceTo(*target) != 0) {
        return false;
    }
    BattleHitUtility::HitActor(bullet.Uid, *target, bullet.P.HitDamage);
    // Recorded before `TraceRicochet` selects again, because the selector is given this list.
    bullet.HitTargets().Add(target->Uid.SelfUid);
    return true;
}

bool HitArea(BattleBullet& bullet) {
    return BattleHitUtility::HitActors(bullet, bullet.LastHitTime, bullet.P.HitInterval, bullet.BulletData.Selector,
                                       bullet.P.HitDamage, bullet.HitTargets());
}

} // namespace

BattleBulletHitActions::Action BattleBulletHitActions::Find(std::string_view name) {
    for (const auto& [actionName, action] : BULLET_ACTIONS) {
        if (actionName == name) {
            return action;
        }
    }
    return nullptr;
}

void BattleBulletHitActions::Trace(BattleBullet& bullet) {
    if (HitTracedTarget(bullet)) {
        bullet.Vanish();
    }
}

void BattleBulletHitActions::TraceRicochet(BattleBullet& bullet) {
    if (!HitTracedTarget(bullet)) {
        return;
    }
    BattleBulletData& data = bullet.BulletData;
    // The old value decides, and the stored one drops with each arrival. Starting at 2, the bullet
    // can hit three targets: it reads 2, then 1, and looks for a next one, then reads 0 and
    // vanishes.
    const int32_t bouncesLeft = std::exchange(data.HitActionParam1, Quarn::WrapSub(data.HitActionParam1, 1));
    const BattleActor* next =
        bouncesLeft > 0 ? BattleSelector::SelectFirstActor(data.Selector, bullet, &bullet.HitTargets()) : nullptr;
    if (next != nullptr) {
        bullet.P.TargetUid = next->Uid;
    } else {
        bullet.Vanish();
    }
}

void BattleBulletHitActions::Hit(BattleBullet& bullet) {
    HitArea(bullet);
}

void BattleBulletHitActions::HitOnce(BattleBullet& bullet) {
    if (HitArea(bullet)) {
        bullet.Vanish();
    }
}

} // namespace Battle
