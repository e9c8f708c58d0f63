#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Platform {

class LoadContext;
class StoredValue;

/// A point of a box, from (0, 0) at its bottom left to (1, 1) at its top right. A source names it (`TopLeft`, `Top`,
/// `Center` ...) or gives the two numbers.
struct Anchor {
    glm::vec2 Share{0.5F};

    void Load(const StoredValue& stored, LoadContext& context);
};

namespace Anchors {
inline constexpr Anchor TOP_LEFT{{0, 1}};
inline constexpr Anchor LEFT{{0, 0.5F}};
inline constexpr Anchor CENTER{{0.5F, 0.5F}};
} // namespace Anchors

/// The width or the height that a rectangle asks for. A source writes a number, `fit`, `fill` or `auto`.
struct Length {
    enum class EKind : uint8_t {
        /// `Fit` along a row or a column that the rectangle is an item of, otherwise `Fill`.
        Auto,
        Fixed,
        /// As much as the content needs.
        Fit,
        /// All the room there is; along a row or column, an equal share of what the other items leave.
        Fill,
    };

    EKind Kind = EKind::Auto;
    float Value = 0;

    static Length Fixed(float value) { return {EKind::Fixed, value}; }

    void Load(const StoredValue& stored, LoadContext& context);
};

/// A source writes [width, height], or one length for both.
struct Extent {
    Length Width;
    Length Height;

    void Load(const StoredValue& stored, LoadContext& context);
};

} // namespace Platform
