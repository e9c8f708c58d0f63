#pragma once

#include <span>

#include "platform/render/animation/AnimationSet.h"
#include "platform/scene/Component.h"

namespace Platform {

/// Plays the named states of an animation set on the mesh of its node, starting with the first. Poses are worked out
/// only when something asks for them, so a figure that is not drawn costs next to nothing.
class AnimationController final : public Component {
public:
    AssetRef<AnimationSet> Animations;
    float Speed = 1;

    static constexpr auto Fields() {
        return std::tuple{Field{"Animations", &AnimationController::Animations},
                          Field{"Speed", &AnimationController::Speed}};
    }

    /// Jumps to a state. Times count in lengths of that state. False, with no change, when the set lacks it.
    bool Play(std::string_view state, float startTime = 0) { return CrossFade(state, 0, startTime); }
    /// Blends from the present pose into a state, which starts afresh even if it is the one playing.
    bool CrossFade(std::string_view state, float fadeTime, float startTime = 0);

    /// Empty while there is none.
    std::string_view StateName() const { return mState != nullptr ? std::string_view(mState->Name) : ""; }

    Pose CurrentPose() const;
    /// For each bone, from the model at rest into the world. Valid until the next call.
    std::span<const Mat4> PlaceBones(const Pose& pose);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    const AnimationState* mState = nullptr;
    /// Keeps `mState` alive when `Animations` is replaced.
    AssetRef<AnimationSet> mPlayingSet;
    float mTime = 0;
    float mFadeTime = 0;
    float mFaded = 0;
    Pose mFadeSource;
    std::vector<Mat4> mBones;
};

/// Carries its node along with a bone of the nearest controller above it: a glow on a staff, a trail on a blade. The
/// node is authored where it belongs on the model at rest, as a child of the controller's node.
class BoneAnchor final : public Component {
public:
    static constexpr std::string_view MAIN_FIELD = "Bone";

    std::string BoneName;

    static constexpr auto Fields() { return std::tuple{Field{"Bone", &BoneAnchor::BoneName}}; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Weak<AnimationController> mController;
    int mBone = -1;
    Vec3 mRestPosition{0};
};

} // namespace Platform
