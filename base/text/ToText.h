#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quarn {

/// Gives a text to types that have no `ToString`: specialise it with `static std::string Of(const T&)`.
template <class T>
struct TextForm;

/// The shortest text that reads back as the same number.
std::string FloatToText(float value);
std::string FloatToText(double value);

/// Any value as text for people, whatever the locale. Null and empty optionals give the empty text.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return {};
    } else if constexpr (std::is_pointer_v<T> && std::convertible_to<T, std::string_view>) {
        return value != nullptr ? value : "";
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<T>) {
        return std::to_string(value);
    } else if constexpr (std::floating_point<T>) {
        return FloatToText(value);
    } else if constexpr (requires { TextForm<T>::Of(value); }) {
        return TextForm<T>::Of(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (requires { value.what(); }) {
        return value.what();
    } else {
        static_assert(
            requires { *value; }, "give the type a ToString or a TextForm");
        return value ? ToText(*value) : std::string();
    }
}

} // namespace Quarn
