/*
 * Moves the battle camera over the ground plane, keeping its height. In late update a press off
 * the UI starts a pan, later frames shift the camera by the pointer's movement, and a release ends
 * it; holding something during a rest suppresses this.
 */
#include "client/battle/input/BattleCamera.h"

#include "base/collections/ArrayQuarnUtility.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "engine/EngineQuarnUtility.h"
#include "platform/input/Input.h"

namespace Game {
namespace {

using Platform::Input;
using Platform::Vec2;

/// How far a drag across the whole screen moves the camera.
constexpr float PAN_DISTANCE = 20;

bool IsMovingHero() {
    return BattleManager::Raycaster().Target && BattleManager::Scene() && BattleManager::Scene()->Script->IsResting();
}

} // namespace

void BattleCamera::OnCreate() {
    Inst = this;
    mInitialPos = GetNode().Position();
}

void BattleCamera::OnStart() {
    MoveToPlayerPoint();
}

void BattleCamera::OnLateUpdate() {
    if (IsMovingHero()) {
        mCameraDragStartPos.reset();
        return;
    }
    const Vec2 pointer = Input::PointerPosition();
    // Panning comes before the press and release checks, so the movement up to a release still
    // counts and a press starts from zero movement.
    if (mCameraDragStartPos) {
        PanBy(*mCameraDragStartPos - pointer);
        mCameraDragStartPos = pointer;
    }
    if (Input::WasPointerPressed() && !Quarn::EngineQuarnUtility::IsPointerOverUIObject()) {
        mCameraDragStartPos = pointer;
    } else if (Input::WasPointerReleased()) {
        mCameraDragStartPos.reset();
    }
}

void BattleCamera::Clear() {
    GetNode().SetPosition(mInitialPos);
}

void BattleCamera::BattleRest() {
    mCameraDragStartPos.reset();
    MoveToPlayerPoint();
}

void BattleCamera::MoveToPlayerPoint() {
    const int32_t player = BattleManager::SelfPlayerIndex();
    if (!PlayerPoints.empty() && player != BattleManager::NO_PLAYER) {
        // The point isn't clamped here, so one outside the limits holds until the first pan pulls
        // the camera within them.
        MoveTo(Quarn::ArrayQuarnUtility::GetIndexOrBottom(PlayerPoints, player));
    }
}

void BattleCamera::PanBy(Vec2 pixels) {
    const Platform::Vec3 position = GetNode().Position();
    // The pixels are last position minus current: dragging a quarter of the screen to the right
    // gives -0.25 * 20 = -5, so x falls by 5 before the clamp.
    const Vec2 moved = Vec2(position.x, position.z) + PAN_DISTANCE * Platform::Camera::ScreenToViewportPoint(pixels);
    MoveTo(glm::clamp(moved, LimitMin, LimitMax));
}

void BattleCamera::MoveTo(Vec2 point) {
    GetNode().SetPosition({point.x, GetNode().Position().y, point.y});
}

} // namespace Game
