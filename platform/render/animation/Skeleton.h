#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Maths.h"

namespace Platform {

/// As many as fit a vertex shader's uniforms on every device, with room to spare.
inline constexpr int MAX_BONES = 24;

/// How far a bone is from its rest.
struct BonePose {
    Vec3 Offset{0};
    /// Pitch, yaw and roll in degrees.
    Vec3 Angles{0};
    Vec3 Scale{1};
    /// That of the first bone fades the whole mesh, if its material blends.
    float Opacity = 1;
};

using Pose = std::array<BonePose, MAX_BONES>;

struct Bone {
    static constexpr int NO_PARENT = -1;

    std::string Name;
    /// Always an earlier bone.
    int Parent = NO_PARENT;
    /// The point that it turns about, in the model's space.
    Vec3 Pivot{0};
};

/// The joints of a model made of rigid parts. Bones are not nodes, so a crowd of figures costs the scene nothing.
struct Skeleton {
    std::vector<Bone> Bones;

    /// The bone's index, or -1.
    int Find(std::string_view name) const;
    /// For each bone, the matrix that takes its vertices from the model at rest into the world.
    void Place(const Pose& pose, const Mat4& modelToWorld, std::span<Mat4> matrices) const;
};

} // namespace Platform
