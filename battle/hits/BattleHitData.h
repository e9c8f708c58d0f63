#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/actors/BattleProperty.h"
#include "battle/core/BattleSidCount.h"
#include "battle/hits/BattleDamage.h"

namespace Battle {

/// The configured description of a hit. Its text has eight parts joined by "#": type, what is allowed, fixed amount,
/// effects on the target, effects on the attacker, two shares of the attacker's properties, and the material of its
/// look, as in "Magical#Crit, Resist#40#2001:2##MagicalAttack=15000##0". Trailing parts may be left out.
struct BattleHitData {
    enum class EHitFlags : uint8_t { None = 0, Attack = 1, Skill = 2 };

    friend constexpr Quarn::EnumTable NamesOf(EHitFlags) {
        using enum EHitFlags;
        return Quarn::FlagNames<None, Attack, Skill>();
    }

    EBattleDamageType DamageType = EBattleDamageType::None;
    EBattleHitAllow Allow = EBattleHitAllow::None;
    int32_t FixedDamageValue = 0;
    std::vector<BattleSidCount> TargetAddEffect;
    std::vector<BattleSidCount> AttackerAddEffect;
    /// A property of the attacker, and the share of it that is added, in ten-thousandths.
    BattlePropNameValue DamageValueAddition1;
    BattlePropNameValue DamageValueAddition2;
    /// Not part of the text.
    EHitFlags Flags = EHitFlags::None;
    uint32_t HitFXMaterialSid = 0;

    static constexpr auto Fields() {
        using T = BattleHitData;
        return std::tuple{Field{1, "DamageType", &T::DamageType},
                          Field{2, "Allow", &T::Allow},
                          Field{3, "FixedDamageValue", &T::FixedDamageValue},
                          Field{4, "TargetAddEffect", &T::TargetAddEffect},
                          Field{5, "AttackerAddEffect", &T::AttackerAddEffect},
                          Field{6, "DamageValueAddition1", &T::DamageValueAddition1},
                          Field{7, "DamageValueAddition2", &T::DamageValueAddition2},
                          Field{8, "Flags", &T::Flags},
                          Field{9, "HitFXMaterialSid", &T::HitFXMaterialSid}};
    }

    /// The same hit under another identity.
    SharedHitData Clone() const { return std::make_shared<BattleHitData>(*this); }

    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    /// Reads to the end of the whole text.
    void Deserialize(FJsonDeserializer& reader);
};

} // namespace Battle
