/*
 * Gives renderers materials of their own, links them to a skin and merges static ones into
 * batches. Merging groups the renderers by look, bakes each one's placement into its vertices and
 * leaves the originals disabled.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "platform/render/animation/AnimationController.h"
#include "platform/scene/Node.h"

namespace Platform {
namespace {

/// Everything but the mesh and its place, which is what a batch must have in common.
template <class Renderer>
auto LookOf(Renderer& renderer) {
    // The tuple holds references, so it serves both to compare two looks and to assign one to
    // another.
    return std::tie(renderer.SharedMaterial, renderer.Tint, renderer.CastsShadows, renderer.ReceivesShadows,
                    renderer.IsStatic, renderer.LightMapIndex, renderer.LightMapScaleOffset);
}

void Combine(std::span<MeshRenderer* const> renderers, Node& root) {
    // Vertices go into the space of `root`, because the batch hangs below it.
    const Mat4 toRoot = glm::inverse(root.WorldMatrix());
    Geometry combined;
    for (MeshRenderer* renderer : renderers) {
        combined.Append(renderer->SharedMesh->GetGeometry(), toRoot * renderer->GetNode().WorldMatrix());
        renderer->SetEnabled(false);
    }
    auto& batch = root.AddChild("static batch").AddComponent<MeshRenderer>();
    batch.SharedMesh = std::make_shared<Mesh>(std::move(combined));
    LookOf(batch) = LookOf(*renderers.front());
}

} // namespace

const AssetRef<Material>& MeshRenderer::OwnMaterial() {
    // Compares with the copy made earlier, so a shared material assigned since then is copied
    // anew, while an unchanged one is not.
    if (SharedMaterial && mOwnMaterial != SharedMaterial.get()) {
        SharedMaterial = SharedMaterial->Copy();
        mOwnMaterial = SharedMaterial.get();
    }
    return SharedMaterial;
}

AnimationController* MeshRenderer::Skin() const {
    // A controller without animations counts as no skin, and the mesh is drawn rigid.
    return mSkin && mSkin->Animations ? mSkin.Get() : nullptr;
}

void MeshRenderer::OnCreate() {
    mSkin = GetNode().FindComponent<AnimationController>();
}

void CombineStaticChildren(Node& root) {
    std::vector<MeshRenderer*> renderers = root.FindComponentsInTree<MeshRenderer>();
    std::erase_if(renderers, [](const MeshRenderer* renderer) {
        // Skinned meshes stay out because their vertices move with the bones, even on a node that
        // stands still.
        return !renderer->IsStatic || !renderer->IsRunning() || !renderer->SharedMesh || renderer->IsSkinned();
    });
    for (auto first = renderers.begin(); first != renderers.end();) {
        const MeshRenderer* model = *first;
        // Gathers everything that looks like `model` right behind it. Looks A B A C B become A A B
        // C B, which merges the two A; the next round starts at B and merges that pair, and C
        // stays as it is.
        const auto end = std::stable_partition(
            first + 1, renderers.end(), [&](const MeshRenderer* other) { return LookOf(*other) == LookOf(*model); });
        if (end - first > 1) {
            Combine({first, end}, root);
        }
        first = end;
    }
}

} // namespace Platform
