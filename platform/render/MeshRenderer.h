#pragma once

#include "platform/render/Listed.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {

class AnimationController;

/// Draws a mesh at its node, in one draw. With an `AnimationController` on the same node the mesh is skinned.
class MeshRenderer final : public Listed<MeshRenderer> {
public:
    static constexpr int NO_LIGHT_MAP = -1;

    AssetRef<Mesh> SharedMesh;
    AssetRef<Material> SharedMaterial;
    /// Multiplies the material's colour for this renderer alone.
    Color Tint = Colors::WHITE;
    /// Only lit materials cast and receive shadows.
    bool CastsShadows = true;
    bool ReceivesShadows = true;
    /// Promises that the node never moves, which lets its shadow be baked and its mesh be batched.
    bool IsStatic = false;

    int LightMapIndex = NO_LIGHT_MAP;
    /// The scale (x, y) and offset (z, w) that take the world's x and z into the light map.
    Vec4 LightMapScaleOffset{1, 1, 0, 0};

    static constexpr auto Fields() {
        return std::tuple{Field{"Mesh", &MeshRenderer::SharedMesh},
                          Field{"Material", &MeshRenderer::SharedMaterial},
                          Field{"Tint", &MeshRenderer::Tint},
                          Field{"CastsShadows", &MeshRenderer::CastsShadows},
                          Field{"ReceivesShadows", &MeshRenderer::ReceivesShadows},
                          Field{"IsStatic", &MeshRenderer::IsStatic}};
    }

    /// Puts a copy in the shared material's place, the first time, and answers that. Null without a material.
    const AssetRef<Material>& OwnMaterial();

    bool IsSkinned() const { return Skin() != nullptr; }
    AnimationController* Skin() const;

protected:
    void OnCreate() override;

private:
    Weak<Material> mOwnMaterial;
    Weak<AnimationController> mSkin;
};

/// Merges the running static renderers below `root` that look alike into one each, on new children of `root`, and
/// disables the originals.
void CombineStaticChildren(Node& root);

} // namespace Platform
