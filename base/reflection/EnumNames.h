#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/ToText.h"

namespace Quarn {

struct EnumMember {
    int64_t Value;
    std::string_view Name;
};

/// The names of an enumeration. An enumeration gets them from a function `NamesOf` right behind it (a `friend`, when
/// the enumeration is nested in a class):
///
///     constexpr Quarn::EnumTable NamesOf(EDamageType) {
///         using enum EDamageType;
///         return Quarn::FlagNames<None, Physical, Magical, Heal>();
///     }
struct EnumTable {
    std::span<const EnumMember> Members;
    bool IsFlags = false;

    /// The member's name; for flags the names of the set ones joined by ", "; the number when no name fits.
    std::string NameOf(int64_t value) const;

    /// Reads a number, a name, or several names joined by "," or "|".
    std::optional<int64_t> Parse(std::string_view text, bool ignoreCase = false) const;
};

namespace Detail {

template <auto VALUE>
constexpr const char* SignatureWith() {
    return __PRETTY_FUNCTION__;
}

/// Cuts "Heal" out of "... [VALUE = Battle::EDamageType::Heal]".
constexpr std::string_view EnumeratorIn(std::string_view signature) {
    signature.remove_suffix(1);
    return signature.substr(signature.find_last_of(": ") + 1);
}

template <auto... VALUES>
inline constexpr EnumMember ENUM_MEMBERS[] = {{static_cast<int64_t>(VALUES), EnumeratorIn(SignatureWith<VALUES>())}...};

} // namespace Detail

template <auto... VALUES>
constexpr EnumTable EnumNames() {
    return {Detail::ENUM_MEMBERS<VALUES...>, false};
}

/// The same for an enumeration whose members combine as bits.
template <auto... VALUES>
constexpr EnumTable FlagNames() {
    return {Detail::ENUM_MEMBERS<VALUES...>, true};
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { NamesOf(value) } -> std::same_as<EnumTable>;
};

template <NamedEnum E>
std::string EnumToString(E value) {
    return NamesOf(value).NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    const std::optional<int64_t> value = NamesOf(E{}).Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
struct TextForm<E> {
    static std::string Of(E value) { return EnumToString(value); }
};

} // namespace Quarn
