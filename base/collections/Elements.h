#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/text/ToText.h"

/// What the containers ask of the things they hold: equality, a hash code and a text for error messages.
namespace Quarn {

/// Compares with `==`.
struct DefaultEquality {
    template <class Left, class Right>
    constexpr bool operator()(const Left& left, const Right& right) const {
        return left == right;
    }
};

namespace Detail {

/// Brings high bits down into the low ones, which alone choose a bucket and which alignment leaves empty in an address.
constexpr uint32_t Scatter(uint64_t bits) {
    constexpr uint64_t GOLDEN_RATIO = 0x9E3779B97F4A7C15ULL;
    return static_cast<uint32_t>((bits * GOLDEN_RATIO) >> 32);
}

constexpr uint32_t CombineHashes(uint64_t first, uint32_t second) {
    return Scatter(first) + second;
}

} // namespace Detail

/// The hash code of a key: its own `GetHashCode()` where it has one, and the value itself for a number of up to 32
/// bits. For look-ups only: no result and no order may depend on it.
template <class T>
uint32_t HashCodeOf(const T& value) {
    if constexpr (requires { value.GetHashCode(); }) {
        return static_cast<uint32_t>(value.GetHashCode());
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        const auto bits = static_cast<uint64_t>(value);
        return Detail::CombineHashes(sizeof(T) > sizeof(uint32_t) ? bits >> 32 : 0, static_cast<uint32_t>(bits));
    } else if constexpr (std::is_pointer_v<T>) {
        return Detail::Scatter(reinterpret_cast<uintptr_t>(value));
    } else if constexpr (requires { value.first, value.second; }) {
        return Detail::CombineHashes(HashCodeOf(value.first), HashCodeOf(value.second));
    } else {
        return HashCodeOf(std::hash<T>{}(value));
    }
}

/// An element as error messages show it. Unlike `ToText` it takes any type, and gives "?" for one without a text.
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::convertible_to<const T&, std::string_view> ||
                  requires { value.ToString(); }) {
        return ToText(value);
    } else {
        return "?";
    }
}

/// Two elements as "{first:second}".
template <class First, class Second>
std::string PairText(const First& first, const Second& second) {
    return "{" + ElementText(first) + ":" + ElementText(second) + "}";
}

namespace Detail {

/// Lets go of whatever an element owns, now that its place is unused. Plain values stay as they are.
template <class T>
void Vacate(T& element) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
        element = T();
    }
}

/// The position of the first element that equals `item`, or -1.
template <class Elements, class Item>
int IndexOf(const Elements& elements, const Item& item) {
    for (size_t index = 0; index < elements.size(); ++index) {
        if (elements[index] == item) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

/// An `IndexError` with the text "index/count". It is out of line so that the hot paths stay small.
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
