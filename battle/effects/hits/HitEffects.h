#pragma once

#include <cstdint>

#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitData.h"
#include "battle/selection/BattleSelectorData.h"

/// The scripts that hit by themselves.
namespace Battle {

/// Hits the selected actors at each trigger, with a damage per stack that is settled when it begins. Begun during a
/// cast or an attack, it takes the hit and the selector of that in place of its own.
class HitActorsEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() {
        using T = HitActorsEffect;
        return std::tuple{Field{1, "Selector", &T::Selector}, Field{2, "Hit", &T::Hit}};
    }

    void Describe(BattleStateWriter& writer) const override;

    BattleSelectorData Selector;
    SharedHitData Hit;

private:
    void OnBegin() override;
    void OnTrigger() override;

    /// Of one stack.
    BattleDamage mDamage;
};

/// Damage or healing over time: hits the owner on behalf of the adder, whose properties count as they were when the
/// effect began. Stacks do not count.
class HitOwnerEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{Field{1, "Hit", &HitOwnerEffect::Hit}}; }

    void Describe(BattleStateWriter& writer) const override;

    SharedHitData Hit;

private:
    void OnBegin() override;
    void OnTrigger() override;

    BattleDamage mDamage;
};

/// Splashes each normal attack onto the live enemies in front of the owner that the attack has not hit itself.
class AttackHitRangeEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = AttackHitRangeEffect;
        return std::tuple{Field{1, "Angle", &T::Angle}, Field{2, "Distance", &T::Distance},
                          Field{3, "DamageFactor", &T::DamageFactor}};
    }

    /// That of a normal attack under another identity, so that a splash does not splash again.
    static const SharedHitData& HitData();

    /// Degrees to either side of the facing.
    int32_t Angle = 30;
    uint8_t Distance = 4;
    BattleNumber DamageFactor;

private:
    void OnBegin() override;
    void OnHitTarget(const HitTargetEvent& hit);

    BattleSelectorData mSelectorData;
};

} // namespace Battle
