#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Game {

struct Corner {
    glm::vec3 Position;
    glm::vec2 Uv{0};
};

/// A convex polygon, clockwise seen from outside.
using Face = std::vector<Corner>;
using Surface = std::vector<Face>;

/// How a profile is swept round the y axis.
struct Sweep {
    int Sides = 8;
    /// Less than a full turn leaves a shell, centred on the back (-z).
    float Degrees = 360;
    /// A shell has no lids, and can be seen from both sides.
    bool IsShell = false;
};

/// The primitives that models are put together from. An `ArgumentError` tells what is wrong with the measures.
namespace Shapes {

/// Centred. `taper` scales the top in x and z; `bevel` is how much is cut off every edge.
Surface Box(glm::vec3 size, glm::vec2 taper, float bevel);
/// The profile lists (radius, height).
Surface Lathe(std::span<const glm::vec2> profile, Sweep sweep);
Surface Ball(glm::vec3 radii, Sweep sweep);
/// The upper half of a ball.
Surface Dome(glm::vec3 radii, Sweep sweep);
/// Lies flat.
Surface Ring(float radius, float thickness, Sweep sweep);
/// The path lists (x, y, z, radius).
Surface Tube(std::span<const glm::vec4> path, int sides);
/// An outline in x and y, which must not cross itself, made `depth` thick.
Surface Slab(std::span<const glm::vec2> outline, float depth);
/// Like a slab, but sharp all round and `depth` thick only in the middle.
Surface Blade(std::span<const glm::vec2> outline, float depth);
/// Faces up.
Surface Plane(glm::vec2 size);

/// Breaks the faces into triangles and moves every corner by up to `amount`.
Surface Roughen(const Surface& surface, float amount, uint32_t seed);

glm::vec3 NormalOf(const Face& face);
glm::vec3 CenterOf(const Face& face);

} // namespace Shapes
} // namespace Game
