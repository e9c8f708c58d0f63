/*
 * Finds bones by name and turns a pose into world matrices, in one pass that needs each parent
 * before its children.
 */
#include "platform/render/animation/Skeleton.h"

#include <algorithm>

namespace Platform {

int Skeleton::Find(std::string_view name) const {
    const auto bone = std::ranges::find(Bones, name, &Bone::Name);
    return bone != Bones.end() ? static_cast<int>(bone - Bones.begin()) : -1;
}

void Skeleton::Place(const Pose& pose, const Mat4& modelToWorld, std::span<Mat4> matrices) const {
    for (size_t i = 0; i < Bones.size(); ++i) {
        const Bone& bone = Bones[i];
        Mat4 local = ComposeTransform(bone.Pivot + pose[i].Offset, FromAngles(pose[i].Angles), pose[i].Scale);
        // Takes the pivot off again, so that a bone at rest ends up with no offset from its
        // parent.
        local[3] -= local * Vec4(bone.Pivot, 0);
        matrices[i] = (bone.Parent == Bone::NO_PARENT ? modelToWorld : matrices[bone.Parent]) * local;
    }
}

} // namespace Platform
