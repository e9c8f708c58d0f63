/*
 * Writes bytes as hexadecimal text and reads such text back.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace Testing {

/// Bytes as "0A FF".
inline std::string ToHex(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        text += fmt::format("{}{:02X}", text.empty() ? "" : " ", byte);
    }
    return text;
}

inline std::vector<uint8_t> FromHex(std::string_view text) {
    std::vector<uint8_t> bytes;
    // A byte takes three characters, the last a separator that is not looked at: "0A FF" is read
    // at 0 and 3. Where no digit is found, std::stoi throws.
    for (size_t index = 0; index < text.size(); index += 3) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace Testing
