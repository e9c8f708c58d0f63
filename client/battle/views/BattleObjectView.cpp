/*
 * Ties a scene node to one object of the simulation. Initialize stores the object, starts the load
 * through the virtual LoadAsset and subscribes to effects and hits; OnUpdate then copies position
 * and angle in each frame. The model comes later through OnLoadComplete, which fills the weak
 * references behind the accessors. Until then Play just remembers the state asked for.
 */
#include "client/battle/views/BattleObjectView.h"

#include <fmt/core.h>

#include "base/logging/FDebug.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitData.h"
#include "battle/objects/BattleObject.h"
#include "client/Names.h"
#include "client/battle/BattleManager.h"
#include "client/battle/effects/FXAsset.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "engine/InspectableEngineDictionary.h"
#include "engine/assets/AssetLoader.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/animation/AnimationController.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Platform::Vec3;
using Quarn::Config;

/// In lengths of the new state.
constexpr float CROSS_FADE_TIME = 0.1F;

} // namespace

void BattleObjectView::Initialize(Battle::BattleObject& logicObject) {
    mLogicObject = &logicObject;
    GetNode().SetName(fmt::format("{}|{}", Name(), logicObject.Team));
    // LoadAsset and both updates read mLogicObject, so it is set before them. The angle is applied
    // here whatever mAngleSpeed is, which gives views that do not turn their one facing.
    LoadAsset();
    UpdatePosition();
    UpdateAngle();
    logicObject.Listen(this, &BattleObjectView::OnAddEffectEvent);
    logicObject.Listen(this, &BattleObjectView::OnEffectTriggerEvent);
    logicObject.Listen(this, &BattleObjectView::OnBeHitEvent);
}

Battle::BattleObject& BattleObjectView::LogicObject() const {
    return *mLogicObject;
}

Node* BattleObjectView::Loaded() const {
    return mLoaded.Get();
}

Quarn::InspectableEngineDictionary* BattleObjectView::CustomFields() const {
    return mCustomFields.Get();
}

Platform::AnimationController* BattleObjectView::Anim() const {
    return mAnim.Get();
}

Platform::BoxCollider* BattleObjectView::BodyCollider() const {
    return mCustomFields ? mCustomFields->Q<Platform::BoxCollider>("Collider") : nullptr;
}

std::optional<Vec3> BattleObjectView::FindPoint(std::string_view name) const {
    if (!mCustomFields) {
        return std::nullopt;
    }
    // Once the model is there, its dictionary must hold a node under this name, as the result is
    // dereferenced directly.
    return mCustomFields->Q<Node>(name)->Position();
}

void BattleObjectView::Play(std::string_view name, bool isReplay) {
    if (name == mAnimName && !isReplay) {
        return;
    }
    // Recorded even without a controller, so that OnLoadComplete can start it.
    mAnimName = name;
    if (mAnim) {
        mAnim->CrossFade(name, CROSS_FADE_TIME);
    }
}

void BattleObjectView::LoadModel(const std::string& path) {
    FDebug::Assert(!path.empty(), "{0} path empty", LogicObject().ToString());
    Quarn::AssetLoader::Load(&GetNode(), path, {this, &BattleObjectView::OnLoadComplete});
}

void BattleObjectView::OnLoadComplete(const Quarn::AssetLoading::Params& result) {
    mLoaded = &result.Loaded->Instantiate(GetNode());
    mCustomFields = mLoaded->FindComponent<Quarn::InspectableEngineDictionary>();
    // The dictionary sits on the model's root, but the controller is looked for on its first
    // child.
    if (mLoaded->ChildCount() > 0) {
        mAnim = mLoaded->Child(0).FindComponent<Platform::AnimationController>();
    }
    // Only the last request survives the wait: after "idle" and then "move", the model starts in
    // "move", with no fade.
    if (mAnim && !mAnimName.empty()) {
        mAnim->Play(mAnimName);
    }
}

void BattleObjectView::OnUpdate() {
    UpdatePosition();
    if (mAngleSpeed > 0) {
        UpdateAngle();
    }
}

void BattleObjectView::UpdatePosition() {
    Node& node = GetNode();
    // While this node is the raycaster's target, its position is left alone here, or each frame
    // would snap it back to the simulation's place.
    if (BattleManager::Raycaster().Target == &node) {
        return;
    }
    const Quarn::FVector2 position = LogicObject().Position();
    // The simulation's Y becomes the scene's z, and the height stays: (3, 5) at height 1.2 gives
    // (3, 1.2, 5).
    node.SetPosition({position.X, node.Position().y, position.Y});
}

void BattleObjectView::UpdateAngle() {
    Vec3 angles = GetNode().LocalAngles();
    angles.y = YawOf(LogicObject().Angle.ToFloat());
    GetNode().SetLocalAngles(angles);
}

void BattleObjectView::OnAddEffectEvent(const Battle::AddEffectEvent& event) {
    // The effect is new if the stacks just added are all it has: 2 added of 2 is new, 1 added for
    // a total of 3 is not. Further stacks thus start no second visual.
    const bool isNew = event.AddStacksCount == event.Script->StacksCount;
    const EffectViewCfg* const config = Config<EffectViewCfg>::TryGetRef(event.Sid);
    if (isNew && config != nullptr) {
        FXAsset::Create(config->FXPath, *this, event.Script);
    }
}

void BattleObjectView::OnEffectTriggerEvent(const Battle::EffectTriggerEvent& event) {
    if (const EffectViewCfg* const config = Config<EffectViewCfg>::TryGetRef(event.Script->Data.Sid)) {
        FXAsset::Create(config->TriggerFXPath, *this, event.Script);
    }
}

void BattleObjectView::OnBeHitEvent(const Battle::BeHitEvent& event) {
    const Battle::SharedHitData& hit = event.Damage.HitData;
    // A hit may come without hit data, and a Sid of 0 means that it has no effect to show.
    if (hit && hit->HitFXMaterialSid != 0) {
        FXAsset::Create(Config<FXMaterialCfg>::Get(hit->HitFXMaterialSid).Path, *this);
    }
}

} // namespace Game
