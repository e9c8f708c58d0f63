/*
 * Keeps each object's list of watches, linking new ones at the head and emptying it when the
 * object ends.
 */
#include "base/Lifetime.h"

namespace Quarn {

void Tracked::EndLifetime() noexcept {
    mHasEnded = true;
    while (mFirstWatch != nullptr) {
        // `Detach` moves `mFirstWatch` on to the next watch, which is what ends the loop.
        mFirstWatch->Detach();
    }
}

void LifetimeWatch::Attach(const Tracked* target) noexcept {
    if (target == nullptr || target->mHasEnded) {
        return;
    }
    mTarget = target;
    mNext = target->mFirstWatch;
    if (mNext != nullptr) {
        mNext->mPrevious = this;
    }
    target->mFirstWatch = this;
}

void LifetimeWatch::Detach() noexcept {
    if (mTarget == nullptr) {
        return;
    }
    (mPrevious != nullptr ? mPrevious->mNext : mTarget->mFirstWatch) = mNext;
    if (mNext != nullptr) {
        mNext->mPrevious = mPrevious;
    }
    mTarget = nullptr;
    mPrevious = nullptr;
    mNext = nullptr;
}

} // namespace Quarn
