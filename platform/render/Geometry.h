#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Bitmap.h"

namespace Platform {

struct Ray {
    glm::vec3 Origin{0};
    glm::vec3 Direction{0, 0, 1};

    glm::vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// A box along the axes. It starts out empty.
struct Bounds {
    glm::vec3 Min{std::numeric_limits<float>::max()};
    glm::vec3 Max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Min.x > Max.x; }
    glm::vec3 Center() const { return (Min + Max) * 0.5F; }
    glm::vec3 Size() const { return Max - Min; }

    void Include(const glm::vec3& point);
    void Include(const Bounds& other);
    /// The smallest box that holds this one after the transformation.
    Bounds Transformed(const glm::mat4& matrix) const;
    /// Where the ray enters, in lengths of its direction. A ray that starts inside does not.
    std::optional<float> Entry(const Ray& ray) const;
};

/// Bundles store vertices as they lie in memory.
struct Vertex {
    glm::vec3 Position{0};
    glm::vec3 Normal{0, 1, 0};
    glm::vec2 Uv{0};
    Pixel Color{UINT8_MAX, UINT8_MAX, UINT8_MAX, UINT8_MAX};
    /// The one bone that carries the vertex.
    uint8_t Bone = 0;
    /// How much of the material's team colour it takes.
    uint8_t Team = 0;
    /// How far it shines by itself, whatever the light.
    uint8_t Glow = 0;
    /// How much of the key light gets past the static scenery.
    uint8_t Sun = UINT8_MAX;
};

/// Indexed triangles, which wind clockwise seen from outside. The world is left-handed: x right, y up, z forward.
struct Geometry {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;

    /// Adds a transformed copy. A mirroring transformation leaves the faces pointing outward.
    void Append(const Geometry& other, const glm::mat4& matrix = glm::mat4(1));
    Bounds Measure() const;
};

} // namespace Platform
