#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Geometry.h"

namespace Game {

/// Geometry as a distant light sees it. Drawing it once answers any number of "is this point lit?" far more cheaply
/// than rays would.
class DepthView {
public:
    /// Resolves `region` into `side` by `side` cells. Geometry outside the region still casts shadows into it.
    DepthView(const Platform::Geometry& geometry, const Platform::Bounds& region, const glm::vec3& toLight, int side);

    const glm::vec3& ToLight() const { return mToLight; }
    /// How far along `ToLight` the first surface over the point lies; very low where there is none.
    float SurfaceOver(const glm::vec3& point) const;
    /// Whether the light reaches a point of a surface.
    bool Reaches(const glm::vec3& point, const glm::vec3& normal) const;

private:
    /// (column, row, distance toward the light)
    glm::vec3 Project(const glm::vec3& point) const;
    void Draw(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    glm::vec3 mToLight;
    glm::vec3 mAcross;
    glm::vec3 mUp;
    glm::vec2 mOrigin{0};
    float mCellSize = 1;
    int mSide;
    std::vector<float> mSurfaces;
};

} // namespace Game
