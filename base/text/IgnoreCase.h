#pragma once

#include <string>
#include <string_view>

/// Comparing names whatever their letter case. Only the ASCII letters have one here, so no locale is involved.
namespace Quarn {

constexpr char ToLowerAscii(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        letter = ToLowerAscii(letter);
    }
    return lower;
}

constexpr bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t index = 0; index < left.size(); ++index) {
        if (ToLowerAscii(left[index]) != ToLowerAscii(right[index])) {
            return false;
        }
    }
    return true;
}

constexpr bool IsSameName(std::string_view left, std::string_view right, bool ignoreCase) {
    return ignoreCase ? EqualsIgnoreCase(left, right) : left == right;
}

} // namespace Quarn
