#pragma once

#include <string_view>

namespace Quarn {

inline constexpr std::string_view ASCII_BLANKS = " \t\n\v\f\r";

/// The text without the ASCII white space at either end.
constexpr std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(ASCII_BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(ASCII_BLANKS) - first + 1);
}

} // namespace Quarn
