#pragma once

#include <cstdint>
#include <memory>

#include "battle/core/BattleFwd.h"
#include "battle/core/BattleNumber.h"
#include "battle/core/EnumFlags.h"

namespace Battle {

/// Flags.
enum class EBattleDamageType : uint8_t { None = 0, Physical = 1, Magical = 2, Heal = 4 };

constexpr Quarn::EnumTable NamesOf(EBattleDamageType) {
    using enum EBattleDamageType;
    return Quarn::FlagNames<None, Physical, Magical, Heal>();
}

/// Flags: what a hit may do.
enum class EBattleHitAllow : uint8_t { None = 0, Crit = 1, Dodge = 2, Resist = 4, LifeSteal = 8, All = 255 };

constexpr Quarn::EnumTable NamesOf(EBattleHitAllow) {
    using enum EBattleHitAllow;
    return Quarn::FlagNames<None, Crit, Dodge, Resist, LifeSteal, All>();
}

/// Hit data is read-only once loaded, and its identity tells which attack or skill a damage came from.
using SharedHitData = std::shared_ptr<BattleHitData>;

/// One concrete hit: made from the attacker's properties when the attack or cast starts, and finished against the
/// target's when it lands.
struct BattleDamage {
    EBattleHitAllow Allow = EBattleHitAllow::None;
    bool IsDodge = false;
    bool IsCrit = false;
    /// Ten-thousandths on top of the crit factor.
    int32_t CritDamage = 0;
    /// The change of the target's hit points: negative for damage.
    int32_t Value = 0;
    int32_t Penetration = 0;
    /// The extra share that effects add.
    BattleNumber AddPercentage;
    /// Never null in a damage that lands.
    SharedHitData HitData;

    /// Draws the crit, when the hit allows one. Without hit data the damage is empty and never lands.
    static BattleDamage Create(BattleScene& scene, const BattleProperty& attacker, const SharedHitData& hitData);

    /// Applies the extra share, the crit and the target's resistance to `Value`.
    void CalcFinalValue(const BattleProperty& target);

    void Describe(BattleStateWriter& writer) const;
};

} // namespace Battle
