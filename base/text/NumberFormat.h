#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

/// Numbers as text by a pattern, the same in every locale. A pattern is one of:
///
/// - A picture such as "0.##" or "#,##0.0%". A 0 is a digit that is always written, a # one that is left out when it is
///   a needless zero, a comma groups thousands, a % multiplies by 100. Text before and behind the digits is copied.
/// - A letter with an optional count: "f4" (decimals), "n2" (decimals, grouped), "p0" (a percentage: 0.15 is "15%"),
///   and for integers "d3" (padded) and "x2" or "X2" (hexadecimal). The count of decimals is 2 when none is given.
/// - Empty, for the plain form.
///
/// Halves round away from zero, judged by the 7 digits that a float is good for or the 15 of a double, so 1.15F is
/// "1.2" under "0.#". A number that rounds to zero has no sign.
namespace Quarn {

std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatInteger(bool isNegative, uint64_t magnitude, std::string_view pattern);

template <std::integral T>
std::string FormatNumber(T value, std::string_view pattern) {
    const auto bits = static_cast<uint64_t>(value);
    const bool isNegative = std::signed_integral<T> && static_cast<int64_t>(bits) < 0;
    return FormatInteger(isNegative, isNegative ? 0 - bits : bits, pattern);
}

} // namespace Quarn
