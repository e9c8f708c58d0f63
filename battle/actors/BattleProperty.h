#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "battle/core/BattleLevelValue.h"
#include "battle/core/BattleNumber.h"
#include "battle/core/BattleUid.h"
#include "battle/core/EnumFlags.h"

namespace Battle {

/// The game values of one actor. Every change goes through `Set`, which clamps hit points and mana to their maxima,
/// lets listeners refuse or rewrite the change, and announces it and any kill.
class BattleProperty {
public:
    /// From `LifeSteal` on, the values are ten-thousandths.
    enum class EName : uint8_t {
        None,
        Hp,
        HpMax,
        Mp,
        MpMax,
        HpRecovery,
        MpRecovery,
        PhysicalAttack,
        PhysicalResist,
        PhysicalPen,
        MagicalAttack,
        MagicalResist,
        MagicalPen,
        LifeSteal,
        Crit,
        CritDamage,
        MoveSpeed,
        AttackSpeed,
        Dodge,
    };

    friend constexpr Quarn::EnumTable NamesOf(EName) {
        using enum EName;
        return Quarn::EnumNames<None, Hp, HpMax, Mp, MpMax, HpRecovery, MpRecovery, PhysicalAttack, PhysicalResist,
                                PhysicalPen, MagicalAttack, MagicalResist, MagicalPen, LifeSteal, Crit, CritDamage,
                                MoveSpeed, AttackSpeed, Dodge>();
    }

    /// A set of names, one bit each.
    enum class ENameMasks : uint32_t {
        None = 0,
        Hp = 1 << 0,
        HpMax = 1 << 1,
        Mp = 1 << 2,
        MpMax = 1 << 3,
        HpRecovery = 1 << 4,
        MpRecovery = 1 << 5,
        PhysicalAttack = 1 << 6,
        PhysicalResist = 1 << 7,
        PhysicalPen = 1 << 8,
        MagicalAttack = 1 << 9,
        MagicalResist = 1 << 10,
        MagicalPen = 1 << 11,
        LifeSteal = 1 << 12,
        Crit = 1 << 13,
        CritDamage = 1 << 14,
        MoveSpeed = 1 << 15,
        AttackSpeed = 1 << 16,
        Dodge = 1 << 17,
    };

    friend constexpr Quarn::EnumTable NamesOf(ENameMasks) {
        using enum ENameMasks;
        return Quarn::FlagNames<None, Hp, HpMax, Mp, MpMax, HpRecovery, MpRecovery, PhysicalAttack, PhysicalResist,
                                PhysicalPen, MagicalAttack, MagicalResist, MagicalPen, LifeSteal, Crit, CritDamage,
                                MoveSpeed, AttackSpeed, Dodge>();
    }

    /// `None` included.
    static constexpr size_t PropertiesCount = static_cast<size_t>(EName::Dodge) + 1;
    /// `LifeSteal` to `Dodge`.
    static constexpr auto TenThousandPointProps = static_cast<ENameMasks>(0x3F000);

    /// What difficulty and hero levels scale. `MagicalAttack` is listed twice and so scales twice; the tables are
    /// balanced for that.
    static constexpr std::array IntensifyProps{
        EName::Hp,          EName::HpMax,         EName::HpRecovery,    EName::PhysicalAttack, EName::PhysicalResist,
        EName::PhysicalPen, EName::MagicalAttack, EName::MagicalAttack, EName::MagicalResist,  EName::MagicalPen};

    /// The position of a name in a table of values. An `IndexError` for a number that names no property.
    static size_t IndexOf(EName name) {
        const auto index = static_cast<size_t>(name);
        if (index >= PropertiesCount) [[unlikely]] {
            ThrowUnknownName(name);
        }
        return index;
    }

    static ENameMasks NameToMask(EName name) { return static_cast<ENameMasks>((1U << IndexOf(name)) >> 1); }

    explicit BattleProperty(BattleObject& owner) : Owner(owner) {}

    int32_t Get(EName name) const { return GameValues[IndexOf(name)]; }
    int32_t operator[](EName name) const { return Get(name); }
    /// Ten-thousandths as a fraction: 15000 is 1.5.
    BattleNumber GetNumber(EName name) const { return BattleNumber::FromRaw(Get(name)); }

    /// Answers the value after clamping, whatever listeners made of it. Changing `HpMax` moves `Hp` by as much.
    int32_t Set(const void* caller, BattleUid modifierUid, EName name, int32_t value);
    /// Answers the change after clamping.
    int32_t Add(const void* caller, BattleUid modifierUid, EName name, int32_t delta);
    /// The counterpart of `GetNumber`. Answers what `Set` does, as a whole number.
    BattleNumber SetNumber(const void* caller, BattleUid modifierUid, EName name, BattleNumber value);

    /// These write without events.
    void Store(EName name, int32_t value) { GameValues[IndexOf(name)] = value; }
    void Clear() { GameValues.fill(0); }
    void CopyFrom(const BattleProperty& other) { GameValues = other.GameValues; }
    void CopyFrom(std::span<const int32_t, PropertiesCount> values);
    void CopyFrom(std::span<const BattleLevelValue<int32_t>> levelValues, uint8_t star);

    /// Adds the recovery of hit points and mana, at most every 31 frames.
    void UpdateRecoveryProps();

    void Describe(BattleStateWriter& writer) const;

    BattleObject& Owner;
    std::array<int32_t, PropertiesCount> GameValues{};

private:
    [[noreturn]] static void ThrowUnknownName(EName name);

    int32_t Clamp(EName name, int32_t value) const;
    void AnnounceKill(BattleUid killerUid);

    uint32_t mLastUpdateRecovery = 0;
};

/// A property with an amount, as tables give it: "Hp=100" or "Hp_100".
struct BattlePropNameValue {
    BattleProperty::EName Name = BattleProperty::EName::None;
    int32_t Value = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"Name", &BattlePropNameValue::Name}, Field{"Value", &BattlePropNameValue::Value}};
    }

    bool IsValid() const { return Name != BattleProperty::EName::None; }

    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    void Deserialize(FJsonDeserializer& reader);

    friend bool operator==(const BattlePropNameValue&, const BattlePropNameValue&) = default;
};

} // namespace Battle
