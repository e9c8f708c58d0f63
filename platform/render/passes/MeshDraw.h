#pragma once

#include <span>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {

/// One draw of a mesh, as the passes of a frame need to know it. What it points at lives for the frame.
struct MeshDraw {
    const Mesh* Shape = nullptr;
    const Material* Look = nullptr;
    /// One matrix, or one per bone; none when there are instances.
    std::span<const Mat4> Placements;
    std::span<const MeshInstance> Instances;
    Vec4 Tint{1};
    Bounds Extent;
    bool IsSkinned = false;
    bool CastsShadows = false;
    bool ReceivesShadows = false;
    const LightMap* Baked = nullptr;
    Vec4 LightMapScaleOffset{0};
    /// Draws go in rising order of this.
    float Order = 0;
};

} // namespace Platform
