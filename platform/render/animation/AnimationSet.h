#pragma once

#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/render/animation/Skeleton.h"

namespace Platform {

/// The numbers of a `BonePose`, in its order.
enum class EChannel : uint8_t { X, Y, Z, Pitch, Yaw, Roll, Width, Height, Depth, Opacity };

/// One number of one bone over time. It passes smoothly through its keys and never overshoots them.
struct AnimationCurve {
    int Bone = 0;
    EChannel Channel = EChannel::X;
    /// (share of the state's length, value), in rising order of time.
    std::vector<Vec2> Keys;

    /// The first and the last value hold before and after the keys.
    float At(float time, bool loops) const;
};

struct AnimationState {
    std::string Name;
    /// In seconds.
    float Length = 1;
    /// A state that does not loop holds its last pose.
    bool Loops = false;
    std::vector<AnimationCurve> Curves;

    /// `time` counts in lengths of the state.
    Pose Sample(float time) const;
};

/// A skeleton and its named motions.
class AnimationSet final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "AnimationSet";

    Skeleton Rig;
    std::vector<AnimationState> States;

    static AssetRef<AnimationSet> Load(Quarn::ByteStream& payload, LoadContext& context);
    void Store(Quarn::ByteStream& payload) const;

    const AnimationState* Find(std::string_view name) const;
};

} // namespace Platform
