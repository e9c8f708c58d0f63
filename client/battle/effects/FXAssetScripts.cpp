/*
 * Places effects and ends them, working from the Param that FXAsset fills in after loading. Its
 * owner and effect are weak and may be gone, so the scripts that read them test them first.
 */
#include "client/battle/effects/FXAssetScripts.h"

#include "battle/effects/BattleEffectScript.h"
#include "client/battle/BattleManager.h"
#include "client/battle/views/BattleObjectView.h"
#include "platform/scene/Node.h"

namespace Game {

using Platform::Vec3;

void DontFollowOwnerFXAsset::OnStart() {
    if (Param.Owner) {
        GetNode().SetParentInPlace(BattleManager::EffectRoot());
    }
}

void DurationFXAsset::OnStart() {
    GetNode().Destroy(Duration);
}

void EffectFXAsset::OnUpdate() {
    if (!Param.Effect) {
        GetNode().Destroy(DelayDestruction);
        // Disabling the script stops further updates, so the destruction is scheduled once.
        SetEnabled(false);
    }
}

void StacksCountViewFXAsset::OnStart() {
    if (const std::optional<Vec3> point = Param.Owner ? Param.Owner->HUDPoint() : std::nullopt) {
        GetNode().SetPosition(*point);
    }
}

void StacksCountViewFXAsset::OnLateUpdate() {
    GetNode().SetRotation(Platform::NO_ROTATION);
    // mOldValue starts at 0, so the label is left as it is until the count first differs from 0.
    if (!Param.Effect || Param.Effect->StacksCount == mOldValue) {
        return;
    }
    mOldValue = Param.Effect->StacksCount;
    Label->SetString(std::to_string(mOldValue));
    if (Anim) {
        Anim->Restart();
    }
}

void ToOwnerPointFXAsset::OnStart() {
    if (const std::optional<Vec3> point = Param.Owner ? PointOf(*Param.Owner) : std::nullopt) {
        const Vec3 own = GetNode().Position();
        // Axes switched off keep their value: with Y off, point (3, 1, 5) and own (0, 2, 0) give
        // (3, 2, 5).
        GetNode().SetPosition({X ? point->x : own.x, Y ? point->y : own.y, Z ? point->z : own.z});
    }
}

std::optional<Vec3> ToHitValueTipsPointFXAsset::PointOf(const BattleObjectView& owner) const {
    return owner.HitValueTipsPoint();
}

std::optional<Vec3> ToHudPointFXAsset::PointOf(const BattleObjectView& owner) const {
    return owner.HUDPoint();
}

} // namespace Game
