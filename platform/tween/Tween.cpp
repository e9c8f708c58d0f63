#include "platform/tween/Tween.h"

#include <algorithm>

namespace Platform {

namespace {

/// A tween without length still has a start and an end to tell apart.
constexpr float SHORTEST_LOOP = 1e-6F;

} // namespace

Tween::Tween(Object& target, Getter get, Setter set, Vec4 to, float seconds)
    : mTarget(&target),
      mGet(std::move(get)),
      mSet(std::move(set)),
      mTo(to),
      mLoopSeconds(std::max(SHORTEST_LOOP, seconds)) {}

Tween& Tween::From(Vec4 value) {
    SetStart(value);
    MoveTo(mPosition);
    return *this;
}

Tween& Tween::SetStart(Vec4 value) {
    mFrom = value;
    return *this;
}

Tween& Tween::SetEase(EEase ease) {
    mEase = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    mDelay = std::max(0.0F, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count) {
    mLoops = count < 0 ? FOREVER : std::max(1, count);
    mIsYoyo = false;
    return *this;
}

Tween& Tween::SetYoyoLoops(int count) {
    SetLoops(count);
    mIsYoyo = true;
    return *this;
}

Tween& Tween::SetRealTime(bool isRealTime) {
    mIsRealTime = isRealTime;
    return *this;
}

Tween& Tween::SetKept(bool isKept) {
    mIsKept = isKept;
    return *this;
}

Tween& Tween::OnLoopComplete(Callback callback) {
    mOnLoopComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    mOnComplete = std::move(callback);
    return *this;
}

int Tween::CompletedLoops() const {
    return IsAtEnd() ? mLoops : static_cast<int>(std::min<double>(mPosition / mLoopSeconds, INT32_MAX));
}

float Tween::Duration() const {
    return mLoopSeconds * static_cast<float>(std::max(1, mLoops));
}

void Tween::Play() {
    const bool hasArrived = mIsBackward ? mPosition <= 0 : IsAtEnd();
    mIsPlaying = !hasArrived && !HasEnded();
}

void Tween::PlayForward() {
    mIsBackward = false;
    Play();
}

void Tween::PlayBackward() {
    mIsBackward = true;
    Play();
}

void Tween::Rewind() {
    mIsPlaying = false;
    mWaited = 0;
    // Without a start value the tween has not moved anything yet.
    if (mFrom) {
        MoveTo(0);
    }
}

void Tween::Restart() {
    Rewind();
    PlayForward();
}

void Tween::SkipToEnd() {
    mIsPlaying = false;
    mWaited = mDelay;
    MoveTo(Duration());
}

void Tween::Complete() {
    if (mLoops == FOREVER) {
        Kill();
    } else if (IsLive() && !IsAtEnd()) {
        SkipToEnd();
        Finish();
    }
}

void Tween::Kill() {
    mIsPlaying = false;
    EndLifetime();
}

void Tween::Advance(float seconds) {
    if (mIsBackward) {
        mIsPlaying = mPosition > seconds;
        MoveTo(std::max(0.0, mPosition - seconds));
    } else if (const float delayLeft = mDelay - mWaited; seconds < delayLeft) {
        mWaited += seconds;
    } else {
        mWaited = mDelay;
        AdvanceForward(seconds - delayLeft);
    }
}

void Tween::AdvanceForward(float seconds) {
    const int loopsBefore = CompletedLoops();
    const double position = mPosition + seconds;
    MoveTo(mLoops == FOREVER ? position : std::min<double>(position, Duration()));
    if (IsAtEnd()) {
        Finish();
    } else if (CompletedLoops() > loopsBefore && mOnLoopComplete && IsLive()) {
        Callback{mOnLoopComplete}();
    }
}

void Tween::MoveTo(double position) {
    mPosition = position;
    if (!IsLive()) {
        return;
    }
    if (!mFrom) {
        mFrom = mGet();
    }
    const float progress = Progress();
    // Rounding in a curve must not leave a value beside its end.
    if (progress <= 0 || progress >= 1) {
        mSet(progress <= 0 ? *mFrom : mTo);
    } else {
        mSet(*mFrom + (mTo - *mFrom) * Quarn::FTweenEasing::Tween(mEase, progress));
    }
}

float Tween::Progress() const {
    const int loop = IsAtEnd() ? mLoops - 1 : CompletedLoops();
    const float progress = IsAtEnd() ? 1 : static_cast<float>(mPosition / mLoopSeconds - loop);
    return mIsYoyo && loop % 2 == 1 ? 1 - progress : progress;
}

void Tween::Finish() {
    mIsPlaying = false;
    if (!IsLive()) {
        return;
    }
    if (!mIsKept) {
        Kill();
    }
    // Copies, since a callback may replace itself.
    for (const Callback& callback : {mOnLoopComplete, mOnComplete}) {
        if (callback && mTarget) {
            callback();
        }
    }
}

} // namespace Platform
