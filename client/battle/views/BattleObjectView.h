#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "engine/assets/AssetLoading.h"
#include "platform/Maths.h"
#include "platform/scene/Component.h"

namespace Battle {
struct AddEffectEvent;
struct BeHitEvent;
struct EffectTriggerEvent;
} // namespace Battle

namespace Platform {
class AnimationController;
class BoxCollider;
} // namespace Platform

namespace Quarn {
class InspectableEngineDictionary;
}

namespace Game {

/// The states of a figure's animation controller.
namespace AnimNames {
inline constexpr std::string_view IDLE = "idle";
inline constexpr std::string_view MOVE = "move";
inline constexpr std::string_view ATTACK = "attack";
inline constexpr std::string_view ATTACK_CRIT = "attack-crit";
inline constexpr std::string_view SKILL = "skill";
inline constexpr std::string_view DEATH = "death";
} // namespace AnimNames

/// Shows one object of the simulation: it holds the model, snaps to the object's place and facing in every frame, and
/// starts the visuals of its effects and of the hits that it takes. It only reads the simulation, and ends when its
/// object leaves the scene. A plain object has no model.
class BattleObjectView : public Platform::Component {
public:
    /// The yaw that turns a model, which faces +z, to an angle of the simulation, where 0 is +x.
    static constexpr float YawOf(float angle) { return angle + 90; }

    /// Once, right after the view has been put on its node.
    virtual void Initialize(Battle::BattleObject& logicObject);

    Battle::BattleObject& LogicObject() const;

    /// These are absent until the model has loaded.
    Platform::Node* Loaded() const;
    Quarn::InspectableEngineDictionary* CustomFields() const;
    Platform::AnimationController* Anim() const;
    Platform::BoxCollider* BodyCollider() const;
    std::optional<Platform::Vec3> HUDPoint() const { return FindPoint("HUDPoint"); }
    std::optional<Platform::Vec3> HitValueTipsPoint() const { return FindPoint("HitValueTipsPoint"); }

    /// The state that was last asked for. One asked for before the model is there plays when it arrives.
    const std::string& AnimName() const { return mAnimName; }
    void Play(std::string_view name, bool isReplay = false);

    /// When a rest begins.
    virtual void BattleRest() {}
    /// After each frame in which the battle stepped.
    virtual void BattleUpdate() {}

protected:
    /// Starts loading the model, if this kind of view has one.
    virtual void LoadAsset() {}
    virtual void OnLoadComplete(const Quarn::AssetLoading::Params& result);
    void OnUpdate() override;

    void LoadModel(const std::string& path);

    /// The view turns with its object only while this is above 0.
    float mAngleSpeed = std::numeric_limits<float>::max();

private:
    std::optional<Platform::Vec3> FindPoint(std::string_view name) const;
    void UpdatePosition();
    void UpdateAngle();

    void OnAddEffectEvent(const Battle::AddEffectEvent& event);
    void OnEffectTriggerEvent(const Battle::EffectTriggerEvent& event);
    void OnBeHitEvent(const Battle::BeHitEvent& event);

    Quarn::Weak<Battle::BattleObject> mLogicObject;
    Quarn::Weak<Platform::Node> mLoaded;
    Quarn::Weak<Quarn::InspectableEngineDictionary> mCustomFields;
    Quarn::Weak<Platform::AnimationController> mAnim;
    std::string mAnimName;
};

} // namespace Game
