/*
 * Keeps the clock of an animation state and works out poses from it on request. `OnUpdate` only
 * moves time on, `CurrentPose` samples the state and blends in a running fade, and `PlaceBones`
 * makes the matrices that `BoneAnchor` and the renderer use. A fade starts from a frozen pose, so
 * one that interrupts another carries on from the blend.
 */
#include "platform/render/animation/AnimationController.h"

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Platform {
namespace {

constexpr float FULL_TURN = 360;

BonePose Blend(const BonePose& from, const BonePose& to, float share) {
    // The short way round, or a fade out of a spin would unwind it.
    Vec3 turn = to.Angles - from.Angles;
    // From 350 to 10 degrees the turn is -340, which becomes 20; halfway the angle is 10 - 10 = 0.
    turn -= glm::round(turn / FULL_TURN) * FULL_TURN;
    return {glm::mix(from.Offset, to.Offset, share), to.Angles - turn * (1 - share),
            glm::mix(from.Scale, to.Scale, share), glm::mix(from.Opacity, to.Opacity, share)};
}

} // namespace

bool AnimationController::CrossFade(std::string_view state, float fadeTime, float startTime) {
    const AnimationState* next = Animations ? Animations->Find(state) : nullptr;
    if (next == nullptr) {
        return false;
    }
    // Must come first, as `CurrentPose` reads the state and times replaced below.
    mFadeSource = CurrentPose();
    mPlayingSet = Animations;
    mState = next;
    mTime = startTime;
    mFadeTime = fadeTime;
    mFaded = 0;
    return true;
}

Pose AnimationController::CurrentPose() const {
    Pose pose = mState != nullptr ? mState->Sample(mTime) : Pose();
    if (mFaded < mFadeTime) {
        for (size_t i = 0; i < mPlayingSet->Rig.Bones.size(); ++i) {
            // Never divides by zero, since a fade time of 0 fails the test above.
            pose[i] = Blend(mFadeSource[i], pose[i], mFaded / mFadeTime);
        }
    }
    return pose;
}

std::span<const Mat4> AnimationController::PlaceBones(const Pose& pose) {
    if (!Animations) {
        return {};
    }
    mBones.resize(Animations->Rig.Bones.size());
    Animations->Rig.Place(pose, GetNode().WorldMatrix(), mBones);
    return mBones;
}

void AnimationController::OnCreate() {
    // A state chosen before this is kept.
    if (mState == nullptr && Animations && !Animations->States.empty()) {
        Play(Animations->States.front().Name);
    }
}

void AnimationController::OnUpdate() {
    if (mState != nullptr) {
        const float step = Time::Delta() * Speed / mState->Length;
        mTime += step;
        // Playing backwards must finish a fade too, hence the absolute value.
        mFaded += std::abs(step);
    }
}

void BoneAnchor::OnStart() {
    mController = GetNode().FindComponentUpward<AnimationController>();
    mBone = mController && mController->Animations ? mController->Animations->Rig.Find(BoneName) : -1;
    if (mBone < 0) {
        throw Quarn::KeyNotFoundError("there is no bone '" + BoneName + "' above " + GetNode().Path());
    }
    mRestPosition = GetNode().LocalPosition();
}

void BoneAnchor::OnLateUpdate() {
    const std::span<const Mat4> bones =
        mController ? mController->PlaceBones(mController->CurrentPose()) : std::span<const Mat4>();
    if (mBone >= 0 && mBone < std::ssize(bones)) {
        GetNode().SetPosition(bones[mBone] * Vec4(mRestPosition, 1));
    }
}

} // namespace Platform
