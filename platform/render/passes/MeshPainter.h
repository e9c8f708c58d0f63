#pragma once

#include <span>

#include "platform/render/passes/MeshDraw.h"
#include "platform/render/passes/RenderTargets.h"
#include "platform/render/passes/SurfaceShaders.h"

namespace Platform {

/// What all draws of a frame have in common.
struct FrameView {
    Mat4 ViewProjection{1};
    Vec3 Eye{0};
    const Light* Lighting = nullptr;
    Vec3 ToSun{0, 1, 0};
};

/// Turns mesh draws into shader settings and draw calls, and keeps the shadow map between its two uses.
class MeshPainter {
public:
    /// Draws the casters as the key light sees them, unless the quality level or the frame has no shadows.
    void DrawShadows(std::span<const MeshDraw> draws, const FrameView& view);
    void Draw(std::span<const MeshDraw> draws, const FrameView& view);

private:
    uint32_t FeaturesOf(const MeshDraw& draw) const;
    void SetFrame(Shader& shader, const FrameView& view) const;

    SurfaceShaders mShaders;
    DepthTarget mShadowMap;
    bool mHasShadows = false;
    /// From the world into the shadow map.
    Mat4 mShadowMatrix{1};
    /// The width of one of its texels in the world.
    float mShadowTexelWidth = 0;
};

} // namespace Platform
