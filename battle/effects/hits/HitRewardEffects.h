#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleSidCount.h"
#include "battle/effects/CountingEffectScript.h"
#include "battle/events/BattleEvents.h"

/// The scripts that hand out effects or gold once a hit has landed.
namespace Battle {

/// Every `Count` hits of the owner add effects to the target and to the owner, on the owner's behalf.
class OnHitTargetTriggerEffect final : public CountingEffectScript {
public:
    OnHitTargetTriggerEffect() : CountingEffectScript(0) {}

    static constexpr auto Fields() {
        using T = OnHitTargetTriggerEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "TargetEffects", &T::TargetEffects},
                          Field{3, "SelfEffects", &T::SelfEffects}};
    }

    std::vector<BattleSidCount> TargetEffects;
    std::vector<BattleSidCount> SelfEffects;

private:
    void OnBegin() override;
    void OnHitTarget(const HitTargetEvent& hit);
};

/// Each hit of one of the owner's skills adds effects to the owner and to the target.
class OnSkillHitEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnSkillHitEffect;
        return std::tuple{Field{1, "TargetEffects", &T::TargetEffects}, Field{2, "SelfEffects", &T::SelfEffects}};
    }

    /// Not part of the record, so a configured effect watches the first skill.
    int32_t SkillIndex = 0;
    std::vector<BattleSidCount> TargetEffects;
    std::vector<BattleSidCount> SelfEffects;

private:
    void OnBegin() override;
    void OnHitTarget(const HitTargetEvent& hit);

    SharedHitData mSkillHitData;
};

/// Every `Count` kills of the owner's actor add effects to it, on its own behalf.
class OnKillActorTriggerEffect final : public CountingEffectScript {
public:
    OnKillActorTriggerEffect() : CountingEffectScript(1) {}

    static constexpr auto Fields() {
        using T = OnKillActorTriggerEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "AddEffects", &T::AddEffects}};
    }

    std::vector<BattleSidCount> AddEffects;

private:
    void OnBegin() override;
    void OnKillTarget(const KillTargetEvent& kill);
};

/// Each loss of the owner's hit points, whatever its size, pays the player whose hero is at the root of it.
class OnBeDamageToPlayerGoldEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{Field{1, "Value", &OnBeDamageToPlayerGoldEffect::Value}}; }

    int32_t Value = 0;

private:
    void OnBegin() override;
    void OnPropertyChange(const PropertyChangeEvent& change);
};

} // namespace Battle
