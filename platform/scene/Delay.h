#pragma once

#include <cstdint>

#include "base/Task.h"

namespace Platform {

/// A wait on the frame loop: `co_await Delay::Seconds(0.5F)`. It counts from the moment it is awaited. Except for
/// `EndOfFrame`, the flow goes on in a later frame, after the components' `OnUpdate`.
class Delay : public Quarn::Suspension {
public:
    static Delay NextFrame() { return Frames(1); }
    static Delay Frames(int count) { return {EClock::Frames, static_cast<double>(count)}; }
    static Delay Seconds(float seconds) { return {EClock::Scaled, seconds}; }
    static Delay RealSeconds(float seconds) { return {EClock::Real, seconds}; }
    /// When the running frame has been drawn.
    static Delay EndOfFrame() { return {EClock::Frames, 0, EMoment::EndOfFrame}; }

    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) {
        Park(waiting);
        Enlist();
    }

private:
    friend class FrameLoop;

    enum class EClock : uint8_t { Frames, Scaled, Real };
    enum class EMoment : uint8_t { AfterUpdate, EndOfFrame };

    Delay(EClock clock, double length, EMoment moment = EMoment::AfterUpdate)
        : mLength(length), mClock(clock), mMoment(moment) {}

    static void ResumeDue(EMoment moment);
    static void ForgetAll();

    void Enlist();
    double ReadClock() const;
    bool IsDue(EMoment moment) const;

    double mLength;
    double mDeadline = 0;
    int64_t mFirstFrame = 0;
    EClock mClock;
    EMoment mMoment;
};

} // namespace Platform
