#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace Platform {

/// A colour as it is shown (sRGB), each channel from 0 to 1, not multiplied by its alpha.
struct Color {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    /// From "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
};

constexpr Color Lerp(Color from, Color to, float t) {
    return {from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t, from.B + (to.B - from.B) * t,
            from.A + (to.A - from.A) * t};
}

constexpr glm::vec4 ToVec4(Color color) {
    return {color.R, color.G, color.B, color.A};
}

namespace Colors {
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
inline constexpr Color CLEAR{0, 0, 0, 0};
inline constexpr Color RED{1, 0, 0, 1};
inline constexpr Color GREEN{0, 1, 0, 1};
} // namespace Colors

} // namespace Platform
