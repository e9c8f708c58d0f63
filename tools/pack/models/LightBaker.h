#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/graphics/Bitmap.h"
#include "platform/render/Geometry.h"
#include "tools/pack/models/DepthView.h"

namespace Game {

/// Darkens the vertex colours of creases and undersides, which the sky sees little of. 0 leaves them alone.
void ShadeCreases(Platform::Geometry& geometry, float strength);

/// A small light, such as a torch, that exists only in the baked lighting.
struct Lamp {
    glm::vec3 Position{0};
    glm::vec3 Color{1};
    float Range = 1;
};

struct BakedLightMap {
    /// The light of the sky and the lamps, where half brightness is the open sky.
    Platform::Bitmap Indirect;
    /// How much of the key light arrives, in every channel.
    Platform::Bitmap Direct;
    /// Scale (x, y) and offset (z, w) from a place's x and z to the maps.
    glm::vec4 Placement{0};
};

/// Works out once what the scenery of a map does to the light, so that no frame has to.
class LightBaker {
public:
    LightBaker(const Platform::Geometry& occluders, const Platform::Bounds& region, const glm::vec3& toSun,
               std::vector<Lamp> lamps);

    /// Seen from above, at `density` texels per unit.
    BakedLightMap BakeGround(const Platform::Geometry& ground, float density) const;
    /// Upright things have no place in a map seen from above, so their light goes into their vertices.
    void BakeScenery(Platform::Geometry& scenery) const;

private:
    glm::vec3 IndirectAt(const glm::vec3& point, const glm::vec3& normal) const;

    Platform::Bounds mRegion;
    DepthView mSun;
    std::vector<DepthView> mSky;
    std::vector<Lamp> mLamps;
};

} // namespace Game
