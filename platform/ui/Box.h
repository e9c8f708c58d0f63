#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace Platform {

class LoadContext;
class StoredValue;

/// Distances inward from the four sides of a box. A source gives one for all sides, [sideways, vertical], or all four.
struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    /// What both sides together take from the width and from the height.
    glm::vec2 Total() const { return {Left + Right, Top + Bottom}; }

    void Load(const StoredValue& stored, LoadContext& context);
};

/// An upright rectangle in a space whose y points up.
struct Box {
    glm::vec2 Min{0};
    glm::vec2 Max{0};

    static Box FromSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5F; }
    /// The point that lies `share` of the way from the bottom left to the top right corner.
    glm::vec2 PointAt(glm::vec2 share) const { return Min + Size() * share; }
    /// Also true when a coordinate is not a number.
    bool IsEmpty() const { return !(Max.x > Min.x && Max.y > Min.y); }

    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.x < Max.x && point.y >= Min.y && point.y < Max.y;
    }

    Box Inset(const Insets& by) const {
        return {{Min.x + by.Left, Min.y + by.Bottom}, {Max.x - by.Right, Max.y - by.Top}};
    }

    Box Moved(glm::vec2 by) const { return {Min + by, Max + by}; }

    Box Intersection(const Box& other) const {
        return {{std::max(Min.x, other.Min.x), std::max(Min.y, other.Min.y)},
                {std::min(Max.x, other.Max.x), std::min(Max.y, other.Max.y)}};
    }

    Box Union(const Box& other) const {
        return {{std::min(Min.x, other.Min.x), std::min(Min.y, other.Min.y)},
                {std::max(Max.x, other.Max.x), std::max(Max.y, other.Max.y)}};
    }
};

/// Takes the points of one flat space to another: moved, scaled and turned.
struct Mapping {
    glm::vec2 AxisX{1, 0};
    glm::vec2 AxisY{0, 1};
    glm::vec2 Origin{0};

    static Mapping Scaling(float scale) { return {{scale, 0}, {0, scale}, {0, 0}}; }

    glm::vec2 Direction(glm::vec2 direction) const { return AxisX * direction.x + AxisY * direction.y; }
    glm::vec2 Point(glm::vec2 point) const { return Origin + Direction(point); }

    /// Maps by `inner` first, then by this.
    Mapping After(const Mapping& inner) const {
        return {Direction(inner.AxisX), Direction(inner.AxisY), Point(inner.Origin)};
    }

    /// The factor by which areas grow; 0 when the mapping flattens everything, which leaves it without an inverse.
    float Determinant() const { return AxisX.x * AxisY.y - AxisX.y * AxisY.x; }
    bool IsUpright() const { return AxisX.y == 0 && AxisY.x == 0; }
    Mapping Inverse() const;

    /// The smallest upright box around the mapped one.
    Box Bounds(const Box& box) const;
};

} // namespace Platform
