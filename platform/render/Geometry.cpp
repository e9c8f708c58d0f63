/*
 * Holds the box and mesh arithmetic that picking, batching and meshes build on. Boxes grow from an
 * inverted, empty state, so the first point included sets both corners.
 */
#include "platform/render/Geometry.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Platform {

void Bounds::Include(const glm::vec3& point) {
    Min = glm::min(Min, point);
    Max = glm::max(Max, point);
}

void Bounds::Include(const Bounds& other) {
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The extreme corners of an empty box would overflow to infinity in the arithmetic below.
    if (IsEmpty()) {
        return {};
    }
    const glm::vec3 center(matrix * glm::vec4(Center(), 1));
    glm::vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) {
        // Each source axis adds its half length, spread over the target axes without sign. A unit
        // cube turned 45 degrees about y reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x.
        reach += glm::abs(glm::vec3(matrix[axis])) * (Max[axis] - Min[axis]) * 0.5F;
    }
    return {center - reach, center + reach};
}

std::optional<float> Bounds::Entry(const Ray& ray) const {
    // Narrows the span of the ray that lies between each pair of faces. For z from -1 to 1, an
    // origin at z = -5 and a direction of z = 2, the span is 2 to 3, and the entry is 2.
    float entry = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces is between them everywhere or nowhere, and dividing by
        // zero could give NaN.
        if (ray.Direction[axis] == 0) {
            if (ray.Origin[axis] < Min[axis] || ray.Origin[axis] > Max[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float toMin = (Min[axis] - ray.Origin[axis]) / ray.Direction[axis];
        const float toMax = (Max[axis] - ray.Origin[axis]) / ray.Direction[axis];
        entry = std::max(entry, std::min(toMin, toMax));
        exit = std::min(exit, std::max(toMin, toMax));
    }
    // A negative entry means that the ray starts inside or has the box behind it. A direction of
    // zero ends here too, with the entry still at its lowest.
    return entry >= 0 && entry <= exit ? std::optional(entry) : std::nullopt;
}

// `other` has to be a different geometry, since its vertices are read while the ones here grow.
void Geometry::Append(const Geometry& other, const glm::mat4& matrix) {
    const glm::mat3 linear(matrix);
    const bool isMirrored = glm::determinant(linear) < 0;
    // The cofactors turn normals as the inverse would, and also exist for a matrix that flattens.
    const glm::mat3 cofactors(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                              glm::cross(linear[0], linear[1]));
    const auto firstVertex = static_cast<uint32_t>(Vertices.size());
    for (Vertex vertex : other.Vertices) {
        vertex.Position = matrix * glm::vec4(vertex.Position, 1);
        // Cofactors are the inverse transpose times the determinant, so mirroring flips their
        // sign; the negation undoes that.
        const glm::vec3 normal = cofactors * (isMirrored ? -vertex.Normal : vertex.Normal);
        // A normal that flattens to nothing cannot be normalized, so the vertex keeps its old one.
        if (normal != glm::vec3(0)) {
            vertex.Normal = glm::normalize(normal);
        }
        Vertices.push_back(vertex);
    }
    for (size_t first = 0; first + 2 < other.Indices.size(); first += 3) {
        Indices.push_back(firstVertex + other.Indices[first]);
        // Mirroring reverses the winding, and swapping two corners restores it.
        Indices.push_back(firstVertex + other.Indices[first + (isMirrored ? 2 : 1)]);
        Indices.push_back(firstVertex + other.Indices[first + (isMirrored ? 1 : 2)]);
    }
}

Bounds Geometry::Measure() const {
    Bounds bounds;
    for (const Vertex& vertex : Vertices) {
        bounds.Include(vertex.Position);
    }
    return bounds;
}

} // namespace Platform
