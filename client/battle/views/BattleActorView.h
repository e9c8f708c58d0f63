#pragma once

#include "client/battle/views/BattleObjectView.h"
#include "platform/render/Material.h"

namespace Battle {
struct DoBehaviorEvent;
struct HitTargetEvent;
struct PropertyChangeEvent;
struct SkillTriggerEvent;
struct StopBehaviorEvent;
} // namespace Battle

namespace Game {

/// The view of a hero, an enemy or a base. It animates the actor's behaviours, starts the visuals of its skills,
/// flashes when it is hurt, and wears the colour of friend or foe as the local player sees it.
class BattleActorView final : public BattleObjectView {
public:
    /// From 0 to 1: how white the body flashes.
    static constexpr Platform::PropertyId SHADER_HIT = Platform::Material::HIT;
    static constexpr Platform::Color FRIEND_COLOR{0.21F, 0.66F, 1};
    static constexpr Platform::Color FOE_COLOR{1, 0.2F, 0.22F};

    /// The view whose body the collider is, or null.
    static BattleActorView* OfCollider(const Platform::BoxCollider& collider);

    void Initialize(Battle::BattleObject& logicObject) override;
    void BattleRest() override;

    Battle::BattleActor& LogicObject() const;
    /// This actor's alone; null until the model has loaded.
    Platform::Material* BodyMat() const;

protected:
    void LoadAsset() override;
    void OnLoadComplete(const Quarn::AssetLoading::Params& result) override;
    void OnUpdate() override;

private:
    void MakeBodyMaterialOwn();
    void SetHitIntensity(float intensity);
    void PlayAttack();
    void PlaySkill();
    void PlayDeath();

    void OnDoBehaviorEvent(const Battle::DoBehaviorEvent& event);
    void OnStopBehaviorEvent(const Battle::StopBehaviorEvent& event);
    void OnPropertyChangeEvent(const Battle::PropertyChangeEvent& event);
    void OnHitTargetEvent(const Battle::HitTargetEvent& event);
    void OnSkillTriggerEvent(const Battle::SkillTriggerEvent& event);

    float mHitIntensity = 0;
};

} // namespace Game
