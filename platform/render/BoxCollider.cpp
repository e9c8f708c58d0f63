/*
 * Finds the nearest box a ray enters by testing each running collider in turn. Each test carries
 * the ray into the collider's own space, where the box lies along the axes and `Bounds::Entry`
 * applies.
 */
#include "platform/render/BoxCollider.h"

#include <glm/matrix.hpp>

#include "platform/scene/Node.h"

namespace Platform {
namespace {

std::optional<float> DistanceTo(const BoxCollider& collider, const Ray& ray) {
    const Mat4& toWorld = collider.GetNode().WorldMatrix();
    // A node scaled to zero along an axis has no inverse, so its box cannot be hit.
    if (glm::determinant(toWorld) == 0) {
        return std::nullopt;
    }
    // The direction is scaled along with the box, so distances stay those of the world.
    const Mat4 toLocal = glm::inverse(toWorld);
    // A negative size would otherwise swap the corners and leave a box that reads as empty.
    const Vec3 half = glm::abs(collider.Size) / 2.0F;
    return Bounds{collider.Center - half, collider.Center + half}.Entry(
        {toLocal * Vec4(ray.Origin, 1), toLocal * Vec4(ray.Direction, 0)});
}

} // namespace

std::optional<RayHit> CastRay(const Ray& ray, uint32_t layerMask) {
    std::optional<RayHit> nearest;
    for (BoxCollider* collider : BoxCollider::Running()) {
        // The shift binds before the `&`, and the layer has to stay below 32 for it to be defined.
        if ((layerMask >> collider->GetNode().Layer() & 1) == 0) {
            continue;
        }
        const std::optional<float> distance = DistanceTo(*collider, ray);
        // On equal distances the collider that was enabled first wins.
        if (distance && (!nearest || *distance < nearest->Distance)) {
            nearest = RayHit{collider, ray.At(*distance), *distance};
        }
    }
    return nearest;
}

} // namespace Platform
