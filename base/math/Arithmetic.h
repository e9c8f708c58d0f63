#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Integer arithmetic and conversions with one defined result for every input. C++ leaves overflow, division by zero
/// and out-of-range conversions undefined, and processors do differ there: a battle would diverge.
namespace Quarn {

/// The `Wrap` operations keep the low bits of the exact result. The left operand gives the type.
template <std::integral T>
constexpr T WrapAdd(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) + static_cast<uint64_t>(right));
}

template <std::integral T>
constexpr T WrapSub(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) - static_cast<uint64_t>(right));
}

template <std::integral T>
constexpr T WrapMul(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) * static_cast<uint64_t>(right));
}

template <std::integral T>
constexpr T WrapNeg(T value) {
    return WrapSub(T{0}, value);
}

/// The most negative value is its own magnitude.
template <std::signed_integral T>
constexpr T WrapAbs(T value) {
    return value < 0 ? WrapNeg(value) : value;
}

/// Truncates toward zero. Dividing by zero gives 0, and the most negative value divided by -1 wraps to itself.
template <std::integral T>
constexpr T WrapDiv(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) {
        return 0;
    }
    if (std::is_signed_v<T> && divisor == static_cast<T>(-1)) {
        return WrapNeg(dividend);
    }
    return static_cast<T>(dividend / divisor);
}

/// What `WrapDiv` leaves over: the dividend itself for a divisor of zero.
template <std::integral T>
constexpr T WrapMod(T dividend, std::type_identity_t<T> divisor) {
    return WrapSub(dividend, WrapMul(WrapDiv(dividend, divisor), divisor));
}

/// Drops the fraction. A value beyond the type's range gives the nearest limit, and NaN gives 0.
template <std::integral T = int32_t, std::floating_point Float>
constexpr T TruncateToInt(Float value) {
    using Limits = std::numeric_limits<T>;
    if (value != value) { // NOLINT(misc-redundant-expression): std::isnan is not constexpr
        return 0;
    }
    if (value <= static_cast<Float>(Limits::min())) {
        return Limits::min();
    }
    // The upper limit may round up on its way to `Float`; every float below it still fits.
    if (value >= static_cast<Float>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<T>(value);
}

/// To the nearest integer, halves to the even one; limits and NaN as in `TruncateToInt`.
template <std::integral T = int32_t, std::floating_point Float>
T RoundToInt(Float value) {
    return TruncateToInt<T>(std::nearbyint(value));
}

template <std::integral T = int32_t, std::floating_point Float>
T FloorToInt(Float value) {
    return TruncateToInt<T>(std::floor(value));
}

template <std::integral T = int32_t, std::floating_point Float>
T CeilToInt(Float value) {
    return TruncateToInt<T>(std::ceil(value));
}

} // namespace Quarn
