#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/selection/BattleSelectorData.h"

/// The scripts that rewrite a damage before it lands. None refuses a hit. A damage's value is negative, so it takes a
/// negative plain amount to make it worse.
namespace Battle {

/// Adds to each hit of the owner, whatever its stacks.
class AddDamageEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = AddDamageEffect;
        return std::tuple{Field{1, "Value", &T::Value}, Field{2, "IsPercentage", &T::IsPercentage},
                          Field{3, "DamageTypeLimit", &T::DamageTypeLimit}};
    }

    int32_t Value = 0;
    /// Whether `Value` is ten-thousandths of extra share.
    bool IsPercentage = false;
    /// `None` for every type.
    EBattleDamageType DamageTypeLimit = EBattleDamageType::None;

private:
    void OnBegin() override;
    bool OnHitTarget(HitTargetEvent& hit);
};

/// Marks each hit of the owner as allowed to crit. The crit has been drawn by then, so only the mark changes.
class HitDamageAllowCritEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{}; }

private:
    void OnBegin() override;
    bool OnHitTarget(HitTargetEvent& hit);
};

/// Makes the owner's hits crits when their target passes the checks.
class OnHitTargetDamageForceCritEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnHitTargetDamageForceCritEffect;
        return std::tuple{Field{1, "Checks", &T::Checks}, Field{2, "IsContainHeal", &T::IsContainHeal}};
    }

    std::vector<BattleTargetCheckData> Checks;
    bool IsContainHeal = false;

private:
    void OnBegin() override;
    bool OnHitTarget(HitTargetEvent& hit);
};

/// The base of the two scripts that add `Value` per stack to a hit whose other party passes the checks.
class DamageIntensifyEffectScript : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = DamageIntensifyEffectScript;
        return std::tuple{Field{1, "Checks", &T::Checks}, Field{2, "IsContainHeal", &T::IsContainHeal},
                          Field{3, "DamageType", &T::DamageType}, Field{4, "IsFixed", &T::IsFixed},
                          Field{5, "Value", &T::Value}};
    }

    std::vector<BattleTargetCheckData> Checks;
    bool IsContainHeal = false;
    /// `None` for every type.
    EBattleDamageType DamageType = EBattleDamageType::None;
    /// When false, `Value` is ten-thousandths of extra share.
    bool IsFixed = true;
    int32_t Value = 0;

protected:
    void Intensify(BattleDamage& damage, BattleUid otherParty);
};

/// For the hits that the owner deals; it checks the target.
class OnHitTargetDamageIntensifyEffect final : public DamageIntensifyEffectScript {
    void OnBegin() override;
    bool OnHitTarget(HitTargetEvent& hit);
};

/// For the hits that the owner takes; it checks the attacker.
class OnBeHitDamageIntensifyEffect final : public DamageIntensifyEffectScript {
    void OnBegin() override;
    bool OnBeHit(BeHitEvent& hit);
};

} // namespace Battle
