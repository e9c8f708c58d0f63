/*
 * Reads insets from stored values and supplies the inverse and bounds of flat mappings.
 */
#include "platform/ui/Box.h"

#include <glm/common.hpp>

#include "platform/storage/Storage.h"

namespace Platform {

void Insets::Load(const StoredValue& stored, LoadContext&) {
    if (stored.Items().size() == 2) {
        // [8, 4] gives 8 left and right, 4 top and bottom.
        const Vec2 pair = Read<Vec2>(stored);
        *this = {pair.x, pair.y, pair.x, pair.y};
    } else {
        const Vec4 sides = Read<Vec4>(stored);
        *this = {sides.x, sides.y, sides.z, sides.w};
    }
}

Mapping Mapping::Inverse() const {
    // The determinant must not be 0.
    const float reciprocal = 1 / Determinant();
    Mapping inverse{glm::vec2(AxisY.y, -AxisX.y) * reciprocal, glm::vec2(-AxisY.x, AxisX.x) * reciprocal};
    // Direction uses the inverse's axes, so they must be set first.
    inverse.Origin = -inverse.Direction(Origin);
    return inverse;
}

Box Mapping::Bounds(const Box& box) const {
    const glm::vec2 half = box.Size() * 0.5F;
    // A 4 by 2 box turned a quarter reaches (1, 2) from its centre.
    const glm::vec2 reach = glm::abs(AxisX) * half.x + glm::abs(AxisY) * half.y;
    const glm::vec2 center = Point(box.Center());
    return {center - reach, center + reach};
}

} // namespace Platform
