#pragma once

#include <glm/common.hpp>

#include "platform/Color.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Box.h"

namespace Platform {

/// A tinted piece of a texture, stretched over a box. Everything in the interface is drawn from these.
struct Quad {
    Box Area;
    /// The texture coordinates at the corners `Area.Min` and `Area.Max`.
    Box Source;
    Pixel Color;

    /// The part inside `window`, still showing what it showed there. Its area is empty when there is none.
    Quad Cut(const Box& window) const {
        const Box kept = Area.Intersection(window);
        const glm::vec2 size = Area.Size();
        return {
            kept, {Source.PointAt((kept.Min - Area.Min) / size), Source.PointAt((kept.Max - Area.Min) / size)}, Color};
    }
};

inline Pixel ToPixel(Color color) {
    return ToPixel(ToVec4(color));
}

} // namespace Platform
