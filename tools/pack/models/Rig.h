#pragma once

#include <vector>

#include "platform/render/animation/AnimationSet.h"
#include "tools/pack/models/Source.h"

namespace Game {

/// The bones of a model as its source states them. A bone whose name ends in "R" brings its mirror image, ending in
/// "L".
class Rig {
public:
    /// Without any bones there is the one bone "root".
    explicit Rig(const StoredValue& bones = StoredValue());

    const Platform::Skeleton& Skeleton() const { return mSkeleton; }
    /// Fails at `where` when there is no such bone.
    int IndexOf(std::string_view name, const StoredValue& where) const;
    /// The bone's mirror image, or itself.
    int TwinOf(int bone) const;
    /// From the space in which the bone's parts are written to the model's.
    Mat4 FrameOf(int bone) const;

    std::vector<Platform::AnimationState> ReadAnimations(const StoredValue& animations) const;

private:
    void Add(const std::string& name, const StoredValue& bone);
    void AddCurves(Platform::AnimationState& state, std::string_view target, const StoredValue& keys) const;

    Platform::Skeleton mSkeleton;
    std::vector<float> mScales;
};

} // namespace Game
