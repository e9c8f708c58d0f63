#pragma once

#include <cstdint>
#include <optional>

#include "platform/Maths.h"
#include "platform/render/Geometry.h"
#include "platform/render/Listed.h"

namespace Platform {

/// A box in its node's space that rays can hit while it is running. Its layer is the node's.
class BoxCollider final : public Listed<BoxCollider> {
public:
    Vec3 Center{0};
    Vec3 Size{1};

    static constexpr auto Fields() {
        return std::tuple{Field{"Center", &BoxCollider::Center}, Field{"Size", &BoxCollider::Size}};
    }
};

struct RayHit {
    BoxCollider* Collider = nullptr;
    Vec3 Point{0};
    float Distance = 0;
};

/// The nearest box that the ray enters, among those on a layer whose bit is set in the mask.
std::optional<RayHit> CastRay(const Ray& ray, uint32_t layerMask);

} // namespace Platform
