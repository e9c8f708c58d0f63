#include "platform/ui/Box.h"

#include <glm/common.hpp>

namespace Platform {

Mapping Mapping::Inverse() const {
    const float reciprocal = 1 / Determinant();
    Mapping inverse{glm::vec2(AxisY.y, -AxisX.y) * reciprocal, glm::vec2(-AxisY.x, AxisX.x) * reciprocal};
    inverse.Origin = -inverse.Direction(Origin);
    return inverse;
}

Box Mapping::Bounds(const Box& box) const {
    const glm::vec2 half = box.Size() * 0.5F;
    const glm::vec2 reach = glm::abs(AxisX) * half.x + glm::abs(AxisY) * half.y;
    const glm::vec2 center = Point(box.Center());
    return {center - reach, center + reach};
}

} // namespace Platform
