#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/math/FTweenEasing.h"
#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/Object.h"

namespace Platform {

using EEase = Quarn::FTweenEasing::EEaseType;

/// Leads one value to another over time. `Tweens` makes and owns them; the reference that it hands out is for setting
/// the tween up, and a `Weak<Tween>` for keeping it.
///
///     Tweens::Scale(node, 1, 0.3F).From(0).SetEase(EEase::OutBack).SetDelay(0.1F);
///
/// A tween plays from the moment it is made, also while its target is hidden. It ends when it is complete, unless it is
/// kept, and with its target. Its callbacks may do anything to it or to other tweens.
class Tween final : public Quarn::Tracked {
public:
    using Getter = std::function<Vec4()>;
    using Setter = std::function<void(Vec4)>;
    using Callback = std::function<void()>;

    static constexpr int FOREVER = -1;

    Tween(Object& target, Getter get, Setter set, Vec4 to, float seconds);

    /// Starts at this value, which is set at once. Otherwise the start is the value found when the delay is over.
    Tween& From(Vec4 value);
    Tween& From(float value) { return From(Vec4(value)); }
    Tween& From(Vec3 value) { return From(Vec4(value, 0)); }
    Tween& From(Color value) { return From(Vec4(value.R, value.G, value.B, value.A)); }
    /// Leaves the target as it is until the tween plays.
    Tween& SetStart(Vec4 value);

    /// `OutQuad` at first.
    Tween& SetEase(EEase ease);
    Tween& SetDelay(float seconds);
    /// Every loop starts over.
    Tween& SetLoops(int count);
    /// Every second loop runs back: 2 is there and back.
    Tween& SetYoyoLoops(int count);
    /// Runs on while scaled time stands still.
    Tween& SetRealTime(bool isRealTime);
    /// A kept tween stays when it is complete, to be played again, and is spared by `Tweens::Kill` and `Complete`.
    Tween& SetKept(bool isKept);

    /// When forward play has finished one or more loops in a frame.
    Tween& OnLoopComplete(Callback callback);
    /// When forward play has finished the last loop.
    Tween& OnComplete(Callback callback);

    bool IsPlaying() const { return mIsPlaying; }
    int CompletedLoops() const;
    float Delay() const { return mDelay; }
    /// With all loops and without the delay. An endless tween counts one loop.
    float Duration() const;

    void Pause() { mIsPlaying = false; }
    /// Plays on in the direction that it had, unless it has arrived.
    void Play();
    void PlayForward();
    /// Towards the start, where it pauses. The delay plays no part.
    void PlayBackward();

    /// Pauses at the start, before the delay.
    void Rewind();
    /// Plays forward from the start, with the delay.
    void Restart();
    /// Pauses at the end, without callbacks and without ending.
    void SkipToEnd();

    /// Jumps to the end as if it had played there.
    void Complete();
    /// Ends the tween where it stands.
    void Kill();

private:
    friend class Tweens;

    bool IsLive() const { return !HasEnded() && mTarget; }
    bool IsAtEnd() const { return mLoops != FOREVER && mPosition >= Duration(); }
    void Advance(float seconds);
    void AdvanceForward(float seconds);
    void MoveTo(double position);
    float Progress() const;
    void Finish();

    Weak<Object> mTarget;
    Getter mGet;
    Setter mSet;
    Callback mOnLoopComplete;
    Callback mOnComplete;
    std::optional<Vec4> mFrom;
    Vec4 mTo;
    /// Seconds since the delay, over all loops.
    double mPosition = 0;
    float mLoopSeconds;
    float mDelay = 0;
    float mWaited = 0;
    int mLoops = 1;
    EEase mEase = EEase::OutQuad;
    bool mIsYoyo = false;
    bool mIsRealTime = false;
    bool mIsKept = false;
    bool mIsPlaying = true;
    bool mIsBackward = false;
};

} // namespace Platform
