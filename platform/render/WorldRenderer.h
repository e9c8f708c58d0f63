#pragma once

#include <span>

#include "platform/Maths.h"
#include "platform/assets/Asset.h"

namespace Platform {

class Camera;
class Material;
class Mesh;
class PropertyBlock;

/// Draws the scene through the main camera: shadows, solid meshes, blended meshes, particles, text.
class WorldRenderer {
public:
    /// Makes `FrameLoop` begin each frame with `Draw` and end it by presenting, whenever a window is open.
    static void Install();

    /// Begins a frame in the open window: with the world, or black when there is no camera.
    static void Draw();

    /// Adds a mesh to this frame only, without shadows, for one camera or (null) for any. It takes entry `element` of
    /// the block's "_Color" as its tint.
    static void DrawMesh(AssetRef<Mesh> mesh, AssetRef<Material> material, const Mat4& matrix,
                         const PropertyBlock& block, size_t element, Camera* camera);
    /// The same for one copy per matrix, all in one draw, each with its own entry.
    static void DrawInstanced(AssetRef<Mesh> mesh, AssetRef<Material> material, std::span<const Mat4> matrices,
                              const PropertyBlock& block, Camera* camera);
};

} // namespace Platform
