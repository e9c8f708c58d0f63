#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/NumberFormat.h"
#include "base/text/ToText.h"

namespace Quarn {

/// Refers to a value of any type that `ToText` takes, for the length of a call.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value) : mValue(&value), mFormat(&FormatAs<T>) {}

    /// Numbers follow the pattern, and so does a type with `ToString(pattern)`; other values ignore it.
    std::string Format(std::string_view pattern = {}) const { return mFormat(mValue, pattern); }

private:
    template <class T>
    static std::string FormatAs(const void* erased, [[maybe_unused]] std::string_view pattern) {
        const T& value = *static_cast<const T*>(erased);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
            return FormatNumber(value, pattern);
        } else if constexpr (requires { value.ToString(pattern); }) {
            return pattern.empty() ? ToText(value) : value.ToString(pattern);
        } else {
            return ToText(value);
        }
    }

    const void* mValue;
    std::string (*mFormat)(const void*, std::string_view);
};

std::string FormatTextFrom(std::string_view text, std::span<const FormatArgument> arguments);

/// Fills a text that may be known only at run time. "{0}" is the first argument, "{1:0.##}" the second under a number
/// pattern (see NumberFormat.h), and "{{" and "}}" are braces. Throws a `FormatError` for any other use of a brace and
/// for an argument that is not there.
template <class... Args>
std::string FormatText(std::string_view text, const Args&... args) {
    return FormatTextFrom(text, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

} // namespace Quarn
