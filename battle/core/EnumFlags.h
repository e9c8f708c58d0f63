#pragma once

#include <type_traits>

#include "base/reflection/EnumNames.h"

namespace Battle {

/// An enumeration of the battle whose members combine as bits.
template <class E>
concept FlagEnum = Quarn::NamedEnum<E> && NamesOf(E{}).IsFlags;

template <FlagEnum E>
constexpr E operator|(E left, E right) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(left) | static_cast<Bits>(right));
}

template <FlagEnum E>
constexpr E& operator|=(E& left, E right) {
    return left = left | right;
}

/// Whether the two share a bit.
template <FlagEnum E>
constexpr bool HasFlag(E flags, E wanted) {
    using Bits = std::underlying_type_t<E>;
    return (static_cast<Bits>(flags) & static_cast<Bits>(wanted)) != 0;
}

} // namespace Battle
