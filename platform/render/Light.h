#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/assets/Asset.h"
#include "platform/render/Listed.h"

namespace Platform {

class Texture;

/// What has been baked of a light. The renderer heeds `IsBaked` and `OcclusionMaskChannel`; the rest describes the
/// bake.
struct LightBaking {
    int32_t ProbeOcclusionLightIndex = -1;
    /// The channel of a light map's `Direct` texture, from 0 to 3, that tells where this light arrives.
    int32_t OcclusionMaskChannel = 0;
    int32_t BakeType = 0;
    int32_t MixedMode = 0;
    /// Static renderers have their shadows in the light maps, and cast none as the game runs.
    bool IsBaked = false;
};

/// All the light of a world: a key light that shines along its node's +z and casts shadows, light from the sky and from
/// the ground, a rim that sets figures off from what is behind them, and fog. The one enabled last counts.
class Light final : public Listed<Light> {
public:
    Color SunColor{0.62F, 0.55F, 0.42F};
    Color SkyColor{0.60F, 0.64F, 0.76F};
    Color GroundColor{0.46F, 0.40F, 0.40F};
    Color RimColor{0.42F, 0.42F, 0.46F};
    Color FogColor{0.7F, 0.8F, 0.9F};
    /// The distances from the camera at which fog begins and at which it hides everything.
    Vec2 FogRange{1000, 2000};
    LightBaking Baking;

    static constexpr auto Fields() {
        return std::tuple{Field{"SunColor", &Light::SunColor},       Field{"SkyColor", &Light::SkyColor},
                          Field{"GroundColor", &Light::GroundColor}, Field{"RimColor", &Light::RimColor},
                          Field{"FogColor", &Light::FogColor},       Field{"FogRange", &Light::FogRange}};
    }
};

/// Baked light on the ground, seen from above.
struct LightMap {
    /// Multiplies the light of sky and ground; half brightness leaves it as it is.
    AssetRef<Texture> Indirect;
    /// How much of the key light arrives.
    AssetRef<Texture> Direct;
};

/// The light maps that `MeshRenderer::LightMapIndex` counts in.
class LightMaps {
public:
    /// Replaces them all; none removes them.
    static void Install(std::vector<LightMap> maps);
    /// Null unless a complete map is installed under the index.
    static const LightMap* Find(int index);
};

} // namespace Platform
