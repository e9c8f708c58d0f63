#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

/// What the containers ask of the things they hold: equality, a hash code and a text for error messages.
namespace Quarn {

/// Compares with `==`.
struct DefaultEquality {
    template <class Left, class Right>
    constexpr bool operator()(const Left& left, const Right& right) const {
        return left == right;
    }
};

/// The hash code of a key: its own `GetHashCode()` where it has one, and the value itself for a number of up to 32
/// bits. For look-ups only: no result and no order may depend on it.
template <class T>
uint32_t HashCodeOf(const T& value) {
    if constexpr (requires { value.GetHashCode(); }) {
        return static_cast<uint32_t>(value.GetHashCode());
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        const auto bits = static_cast<uint64_t>(value);
        return static_cast<uint32_t>(sizeof(T) > sizeof(uint32_t) ? bits ^ (bits >> 32) : bits);
    } else if constexpr (std::is_pointer_v<T>) {
        // Alignment leaves the low bits of an address empty; the golden-ratio multiplier fills them.
        return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(value) * 0x9E3779B97F4A7C15ULL) >> 32);
    } else if constexpr (requires { value.first, value.second; }) {
        return HashCodeOf(value.first) * 0x9E3779B1U + HashCodeOf(value.second);
    } else {
        return HashCodeOf(std::hash<T>{}(value));
    }
}

namespace Detail {

std::string FloatText(float value);
std::string FloatText(double value);

} // namespace Detail

/// An element as error messages show it: its `ToString()`, number or text, and "?" for a type that has none.
template <class T>
std::string ElementText(const T& value) {
    if constexpr (requires { std::string(value.ToString()); }) {
        return std::string(value.ToString());
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Detail::FloatText(value);
    } else {
        return "?";
    }
}

/// Two elements as "{first:second}".
template <class First, class Second>
std::string PairText(const First& first, const Second& second) {
    return "{" + ElementText(first) + ":" + ElementText(second) + "}";
}

/// The containers' failures, kept out of line so that their hot paths stay small.
namespace Detail {

/// An `IndexError` with the text "index/count".
[[noreturn]] void ThrowOutOfRange(int64_t index, int64_t count);

inline void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) [[unlikely]] {
        ThrowOutOfRange(index, count);
    }
}

/// Throws an `IndexError` unless `count` elements fit into `length` from `start` on.
void CheckRoom(int start, int count, size_t length);

/// The power of two, at least `minimum`, that holds `count` elements. Throws where no `int` can say it.
int CapacityFor(int64_t count, int minimum);

} // namespace Detail

} // namespace Quarn
