/*
 * Turns polygonal faces into a coloured triangle mesh. Each face first gets vertices of its own
 * that share its normal, which gives the flat look. Smooth shading then averages normals and
 * afterwards merges vertices; in the other order, the differing normals would still keep the
 * faces' vertices apart.
 */
#include "tools/pack/models/Finish.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/pack/models/Noise.h"

namespace Game {
namespace {

using Platform::Geometry;
using Platform::Vertex;

/// The cosine of the sharpest bend that smooth shading rounds off.
constexpr float SHARPEST_BEND = 0.45F;
// Also the slack when merging vertices, and the least height that the colour run is divided by.
constexpr float SAME_PLACE = 1e-4F;

/// Gives each vertex the mean normal of the faces that meet at its place.
void RoundNormals(Geometry& geometry) {
    // Sums come from a copy, as normals already rounded would otherwise leak into later ones. A
    // cube keeps its edges, since its faces meet at a cosine of 0, while a bend of 60 degrees with
    // 0.5 is rounded.
    const std::vector<Vertex> flat = geometry.Vertices;
    for (Vertex& vertex : geometry.Vertices) {
        glm::vec3 sum(0);
        for (const Vertex& other : flat) {
            if (glm::distance(vertex.Position, other.Position) < SAME_PLACE &&
                glm::dot(vertex.Normal, other.Normal) > SHARPEST_BEND) {
                sum += other.Normal;
            }
        }
        vertex.Normal = glm::normalize(sum);
    }
}

void MergeEqualVertices(Geometry& geometry) {
    std::vector<Vertex> distinct;
    for (uint32_t& index : geometry.Indices) {
        const Vertex& vertex = geometry.Vertices[index];
        // Team and glow are not compared because they are the same for all vertices of one
        // `Apply`.
        const auto equal = std::ranges::find_if(distinct, [&](const Vertex& other) {
            return vertex.Color == other.Color && vertex.Uv == other.Uv &&
                   glm::distance(vertex.Position, other.Position) + glm::distance(vertex.Normal, other.Normal) <
                       SAME_PLACE;
        });
        // Without a match this is the old size, which is just where the push below puts the
        // vertex. It has to be computed first, as the push may invalidate `equal`.
        index = static_cast<uint32_t>(equal - distinct.begin());
        if (equal == distinct.end()) {
            distinct.push_back(vertex);
        }
    }
    geometry.Vertices = std::move(distinct);
}

} // namespace

Geometry Finish::Apply(const Surface& surface, uint32_t seed) const {
    Platform::Bounds extent;
    for (const Face& face : surface) {
        for (const Corner& corner : face) {
            extent.Include(corner.Position);
        }
    }
    const Platform::Pixel traits = Platform::ToPixel({Team, Glow, 0, 0});
    Geometry geometry;
    for (const Face& face : surface) {
        const glm::vec3 normal = Shapes::NormalOf(face);
        // Maps noise from 0..1 to 1 - Vary..1 + Vary, once per face: 0.75 with a Vary of 0.1 gives
        // 1.05. Alpha keeps its value.
        const glm::vec4 shade(glm::vec3(1 + Vary * (2 * Noise::At(Shapes::CenterOf(face), seed) - 1)), 1);
        const auto first = static_cast<uint32_t>(geometry.Vertices.size());
        for (const Corner& corner : face) {
            const float height = (corner.Position.y - extent.Min.y) / std::max(extent.Size().y, SAME_PLACE);
            geometry.Vertices.push_back({.Position = corner.Position,
                                         .Normal = normal,
                                         .Uv = corner.Uv,
                                         .Color = Platform::ToPixel(glm::mix(Bottom, Top, height) * shade),
                                         .Team = traits.R,
                                         .Glow = traits.G});
        }
        // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3). It suits
        // convex faces; fewer than three corners give no triangle.
        for (uint32_t i = 2; i < face.size(); ++i) {
            geometry.Indices.insert(geometry.Indices.end(), {first, first + i - 1, first + i});
        }
    }
    if (IsSmooth) {
        RoundNormals(geometry);
        MergeEqualVertices(geometry);
    }
    return geometry;
}

} // namespace Game
