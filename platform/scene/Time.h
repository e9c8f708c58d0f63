#pragma once

#include <cstdint>

namespace Platform {

/// The frame loop's clocks, in seconds. They stand still during a frame and advance only by what `FrameLoop::Step` is
/// told, so a test decides how time passes.
class Time {
public:
    /// A longer frame counts as this long in scaled time, so that a stall does not skip whole animations.
    static constexpr float MAX_DELTA = 1.0F / 3;

    /// Scaled time since the start, and since the last frame.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow();
    static float Delta();

    /// Time that is neither scaled nor limited.
    static float RealNow() { return static_cast<float>(PreciseRealNow()); }
    static double PreciseRealNow();
    static float RealDelta();

    /// The number of the running frame; 0 before the first.
    static int64_t FrameCount();

    /// How fast scaled time runs, from the next frame on: 1 at first, 0 to stop it.
    static float Scale();
    static void SetScale(float scale);

private:
    friend class FrameLoop;

    static void Advance(float realDelta);
    static void Reset();
};

} // namespace Platform
