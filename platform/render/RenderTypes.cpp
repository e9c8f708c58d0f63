/*
 * Hands the four asset types and nine component types of the 3D view to `AssetTypes` and
 * `ComponentTypes`.
 */
#include "platform/render/RenderTypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/render/effects/ParticleEmitter.h"
#include "platform/render/effects/Trail.h"
#include "platform/render/effects/WorldText.h"
#include "platform/scene/ComponentTypes.h"

namespace Platform {

void RegisterRenderTypes() {
    AssetTypes::Register<Texture, Mesh, Material, AnimationSet>();
    // `BoneAnchor` has no header of its own here, since it is declared beside
    // `AnimationController`.
    ComponentTypes::Register<Camera, Light, MeshRenderer, BoxCollider, AnimationController, BoneAnchor, ParticleEmitter,
                             Trail, WorldText>();
}

} // namespace Platform
