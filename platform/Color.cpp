/*
 * Turns hexadecimal colour text into channels from 0 to 1, and gives nothing for text that it
 * cannot read.
 */
#include "platform/Color.h"

#include <array>
#include <charconv>

namespace Platform {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // The short form has one digit a channel, with 15 as the highest: "#f80" gives 1, 8/15 and 0.
    const size_t digits = text.size() == 3 ? 1 : 2;
    const float full = digits == 1 ? 15 : 255;
    // Alpha starts at 1 because the forms with 3 and 6 digits never set it.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* const first = text.data() + i * digits;
        unsigned level = 0;
        // Parsing stops at the first character that is no hexadecimal digit, so "1x" ends one
        // short and is refused.
        if (std::from_chars(first, first + digits, level, 16).ptr != first + digits) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(level) / full;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Platform
