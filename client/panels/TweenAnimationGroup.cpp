/*
 * Plays a layout's tweens forward or backward together and answers how long the longest takes, so
 * a caller can wait for it. Playing and timing use ShownTweens, which looks the tweens up anew
 * each time. Hiding the group pauses the running tweens of both lists and notes them for OnEnable
 * to resume.
 */
#include "client/panels/TweenAnimationGroup.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/tween/TweenAnimation.h"

namespace Game {
namespace {

// Null if the animation is gone or has no tween.
Tween* TweenOf(const Weak<TweenAnimation>& animation) {
    return animation ? animation->FindTween() : nullptr;
}

} // namespace

float TweenAnimationGroup::PlayForward() {
    for (Tween* tween : ShownTweens()) {
        tween->Restart();
    }
    return GetTotalDuration();
}

float TweenAnimationGroup::PlayBackward() {
    for (Tween* tween : ShownTweens()) {
        // Puts the tween at its end before reversing, so that closing starts from the full layout
        // even if the opening was still running.
        tween->Rewind();
        tween->SkipToEnd();
        tween->PlayBackward();
    }
    return GetTotalDuration();
}

float TweenAnimationGroup::GetTotalDuration() const {
    float longest = 0;
    for (const Tween* tween : ShownTweens()) {
        // Tweens of 0.3 seconds after a delay of 0.1 and of 0.25 after 0.5 give 0.75. With none
        // shown the answer is 0.
        longest = std::max(longest, tween->Duration() + tween->Delay());
    }
    return longest;
}

void TweenAnimationGroup::OnEnable() {
    for (const Weak<TweenAnimation>& animation : mPausedTweens) {
        if (Tween* const tween = TweenOf(animation)) {
            tween->Play();
        }
    }
}

void TweenAnimationGroup::OnDisable() {
    // Forgets the previous hiding. Tweens that are not playing now are not noted, so OnEnable
    // leaves them as they are.
    mPausedTweens.clear();
    Pause(Animations);
    Pause(ExtraManagedTweens);
}

void TweenAnimationGroup::OnDestroy() {
    for (const Weak<TweenAnimation>& animation : Animations) {
        if (Tween* const tween = TweenOf(animation)) {
            tween->Kill();
        }
    }
    for (const Weak<TweenAnimation>& animation : ExtraManagedTweens) {
        // Extra tweens marked `AutoKill` are left alone here, while those in `Animations` are
        // killed regardless.
        if (Tween* const tween = TweenOf(animation); tween != nullptr && !animation->AutoKill) {
            tween->Kill();
        }
    }
}

std::vector<Tween*> TweenAnimationGroup::ShownTweens() const {
    std::vector<Tween*> tweens;
    for (const Weak<TweenAnimation>& animation : Animations) {
        if (Tween* const tween = TweenOf(animation); tween != nullptr && animation->GetNode().IsActive()) {
            tweens.push_back(tween);
        }
    }
    return tweens;
}

void TweenAnimationGroup::Pause(const std::vector<Weak<TweenAnimation>>& animations) {
    for (const Weak<TweenAnimation>& animation : animations) {
        if (animation && animation->IsPlaying()) {
            animation->FindTween()->Pause();
            mPausedTweens.push_back(animation);
        }
    }
}

} // namespace Game
