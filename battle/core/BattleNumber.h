#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

#include "base/math/Arithmetic.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

/// A fixed-point number with four decimals, for every quantity of a battle that is not a whole count. Each operation
/// has one result on every processor: integer steps wrap, fractions are cut toward zero, and dividing by zero gives 0.
///
/// Only small integers convert by themselves; a float has to be spelled out, `BattleNumber(0.5)`.
struct BattleNumber {
    static constexpr int32_t DECIMALS = 4;
    static constexpr int32_t BASE_POINT = 10000;
    static constexpr double BASE_POINT_DECIMAL = 0.0001;
    static const BattleNumber OneHalf;

    /// The number times `BASE_POINT`.
    int64_t RawValue = 0;

    constexpr BattleNumber() = default;

    template <std::integral T>
    constexpr explicit(sizeof(T) > sizeof(int32_t)) BattleNumber(T value)
        : RawValue(Quarn::WrapMul(static_cast<int64_t>(value), BASE_POINT)) {}

    /// Scaled in the precision of the argument.
    template <std::floating_point T>
    constexpr explicit BattleNumber(T value)
        : RawValue(Quarn::TruncateToInt<int64_t>(value * static_cast<T>(BASE_POINT))) {}

    static constexpr BattleNumber FromRaw(int64_t rawValue) {
        BattleNumber number;
        number.RawValue = rawValue;
        return number;
    }

    constexpr double ToDouble() const { return static_cast<double>(RawValue) * BASE_POINT_DECIMAL; }
    constexpr float ToFloat() const { return static_cast<float>(RawValue) * 0.0001F; }
    constexpr int32_t ToInt() const { return Quarn::TruncateToInt(ToDouble()); }
    constexpr int64_t ToInt64() const { return Quarn::TruncateToInt<int64_t>(ToDouble()); }
    /// A negative number is false.
    constexpr bool ToBoolean() const { return RawValue > 0; }

    friend constexpr BattleNumber operator+(BattleNumber a, BattleNumber b) {
        return FromRaw(Quarn::WrapAdd(a.RawValue, b.RawValue));
    }

    friend constexpr BattleNumber operator-(BattleNumber a, BattleNumber b) {
        return FromRaw(Quarn::WrapSub(a.RawValue, b.RawValue));
    }

    friend constexpr BattleNumber operator*(BattleNumber a, BattleNumber b) {
        const auto product = static_cast<double>(Quarn::WrapMul(a.RawValue, b.RawValue));
        return FromRaw(Quarn::TruncateToInt<int64_t>(product * BASE_POINT_DECIMAL));
    }

    friend constexpr BattleNumber operator/(BattleNumber a, BattleNumber b) {
        return b.RawValue != 0 ? BattleNumber(static_cast<double>(a.RawValue) / static_cast<double>(b.RawValue)) : 0;
    }

    template <std::integral T>
    friend constexpr BattleNumber operator*(BattleNumber a, T n) {
        return FromRaw(Quarn::WrapMul(a.RawValue, static_cast<int64_t>(n)));
    }

    template <std::integral T>
    friend constexpr BattleNumber operator*(T n, BattleNumber a) {
        return a * n;
    }

    template <std::integral T>
    friend constexpr BattleNumber operator/(BattleNumber a, T n) {
        return FromRaw(Quarn::WrapDiv(a.RawValue, static_cast<int64_t>(n)));
    }

    template <std::integral T>
    friend constexpr BattleNumber operator/(T n, BattleNumber a) {
        return a.RawValue != 0 ? BattleNumber(static_cast<double>(n) / a.ToDouble()) : 0;
    }

    constexpr BattleNumber operator-() const { return FromRaw(Quarn::WrapNeg(RawValue)); }
    constexpr BattleNumber& operator+=(BattleNumber other) { return *this = *this + other; }
    constexpr BattleNumber& operator-=(BattleNumber other) { return *this = *this - other; }

    friend constexpr auto operator<=>(BattleNumber, BattleNumber) = default;

    constexpr uint32_t GetHashCode() const { return static_cast<uint32_t>(RawValue ^ (RawValue >> 32)); }

    /// With as many of its four decimals as it needs: "1.5".
    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    void Deserialize(FJsonDeserializer& reader);
};

inline constexpr BattleNumber BattleNumber::OneHalf = FromRaw(BASE_POINT / 2);

} // namespace Battle
