#pragma once

#include <cstdint>
#include <map>

#include "platform/graphics/Shader.h"

namespace Platform {

/// What a draw asks of its shader. A software rasteriser pays for every instruction of every pixel, so each
/// combination is a shader of its own, and all lighting but the shadows is done per vertex.
enum ESurfaceFeature : uint32_t {
    SURFACE_SKINNED = 1 << 0,
    SURFACE_INSTANCED = 1 << 1,
    SURFACE_DEPTH_ONLY = 1 << 2,
    SURFACE_LIT = 1 << 3,
    SURFACE_TEXTURED = 1 << 4,
    SURFACE_FRAMED = 1 << 5,
    SURFACE_LIGHT_MAPPED = 1 << 6,
    SURFACE_SHADOWED = 1 << 7,
    SURFACE_SOFT_SHADOWS = 1 << 8,
};

/// The shaders that draw meshes, each made when its features are first asked for.
class SurfaceShaders {
public:
    Shader& Get(uint32_t features);

private:
    std::map<uint32_t, Shader> mVariants;
};

} // namespace Platform
