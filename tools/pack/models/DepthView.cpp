/*
 * Draws triangles, without perspective, along a light's direction into a square grid that keeps
 * the greatest distance toward the light for each cell. The constructor must settle axes, origin
 * and cell size before it projects the first vertex, because projection uses all of them. Queries
 * then project their point the same way and look up its cell, changing nothing.
 */
#include "tools/pack/models/DepthView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Game {
namespace {

// `lowest()` rather than `min()`, which is a tiny positive number for floats. It loses against
// each drawn surface and makes points outside the grid count as lit.
constexpr float NOTHING = std::numeric_limits<float>::lowest();
constexpr float SMALLEST_REGION = 0.01F;
/// In cells: a surface must not shadow itself where it slopes within one.
constexpr float CLEARANCE = 1.2F;

} // namespace

// `toLight` must have unit length, as it serves unchanged as the depth axis. Near the z axis the
// helper vector changes to x, since a cross product of almost parallel vectors is too short to
// normalize.
DepthView::DepthView(const Platform::Geometry& geometry, const Platform::Bounds& region, const glm::vec3& toLight,
                     int side)
    : mToLight(toLight),
      mAcross(
          glm::normalize(glm::cross(toLight, std::abs(toLight.z) < 0.9F ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0)))),
      mUp(glm::cross(mAcross, toLight)),
      mSide(side),
      mSurfaces(static_cast<size_t>(side) * side, NOTHING) {
    const Platform::Bounds seen = region.Transformed(glm::transpose(glm::mat3(mAcross, mUp, mToLight)));
    mOrigin = seen.Min;
    // The longer extent sets both cell measures, so cells are square: 20 by 10 units at side 100
    // give cells of 0.2 and use half the rows.
    mCellSize = std::max({seen.Size().x, seen.Size().y, SMALLEST_REGION}) / static_cast<float>(side);

    std::vector<glm::vec3> projected;
    projected.reserve(geometry.Vertices.size());
    for (const Platform::Vertex& vertex : geometry.Vertices) {
        projected.push_back(Project(vertex.Position));
    }
    for (size_t i = 0; i + 2 < geometry.Indices.size(); i += 3) {
        Draw(projected[geometry.Indices[i]], projected[geometry.Indices[i + 1]], projected[geometry.Indices[i + 2]]);
    }
}

glm::vec3 DepthView::Project(const glm::vec3& point) const {
    return {(glm::dot(point, mAcross) - mOrigin.x) / mCellSize, (glm::dot(point, mUp) - mOrigin.y) / mCellSize,
            glm::dot(point, mToLight)};
}

void DepthView::Draw(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Twice the signed area. The sign cancels in the divisions below, so both windings cast
    // shadows; a triangle seen edge-on would divide by zero.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) {
        return;
    }
    const auto toCell = [&](float at) {
        // Picks the cells whose centres lie within the extent: 1.2 to 3.7 becomes columns 1 to 3.
        // Clamping comes before the cast, so far-off triangles stay within the grid.
        return static_cast<int>(std::clamp(at + 0.5F, 0.0F, static_cast<float>(mSide)));
    };
    const int left = toCell(std::min({a.x, b.x, c.x}));
    const int right = toCell(std::max({a.x, b.x, c.x}));
    const int top = toCell(std::max({a.y, b.y, c.y}));
    for (int row = toCell(std::min({a.y, b.y, c.y})); row < top; ++row) {
        const float y = static_cast<float>(row) + 0.5F - a.y;
        for (int column = left; column < right; ++column) {
            const float x = static_cast<float>(column) + 0.5F - a.x;
            const float towardB = (x * (c.y - a.y) - y * (c.x - a.x)) / area;
            const float towardC = (y * (b.x - a.x) - x * (b.y - a.y)) / area;
            if (towardB >= 0 && towardC >= 0 && towardB + towardC <= 1) {
                float& surface = mSurfaces[static_cast<size_t>(row) * mSide + column];
                surface = std::max(surface, a.z + towardB * (b.z - a.z) + towardC * (c.z - a.z));
            }
        }
    }
}

float DepthView::SurfaceOver(const glm::vec3& point) const {
    const glm::vec3 at = Project(point);
    const auto side = static_cast<float>(mSide);
    if (at.x < 0 || at.y < 0 || at.x >= side || at.y >= side) {
        return NOTHING;
    }
    return mSurfaces[static_cast<size_t>(at.y) * mSide + static_cast<size_t>(at.x)];
}

bool DepthView::Reaches(const glm::vec3& point, const glm::vec3& normal) const {
    // With cells of 0.1 and the light straight above level ground, the lookup starts 0.12 up and
    // forgives another 0.1, so only something more than 0.22 above the ground shades it.
    const glm::vec3 lifted = point + normal * (mCellSize * CLEARANCE);
    return SurfaceOver(lifted) <= glm::dot(lifted, mToLight) + mCellSize;
}

} // namespace Game
