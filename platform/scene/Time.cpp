/*
 * Holds the scaled and the real clock in one static record: Advance moves both once per frame, and
 * the getters answer the same values until its next call.
 */
#include "platform/scene/Time.h"

#include <algorithm>

namespace Platform {

namespace {

struct Clocks {
    double Now = 0;
    double RealNow = 0;
    float Delta = 0;
    float RealDelta = 0;
    float Scale = 1;
    int64_t FrameCount = 0;
};

Clocks clocks;

} // namespace

double Time::PreciseNow() {
    return clocks.Now;
}

float Time::Delta() {
    return clocks.Delta;
}

double Time::PreciseRealNow() {
    return clocks.RealNow;
}

float Time::RealDelta() {
    return clocks.RealDelta;
}

int64_t Time::FrameCount() {
    return clocks.FrameCount;
}

float Time::Scale() {
    return clocks.Scale;
}

void Time::SetScale(float scale) {
    clocks.Scale = std::max(0.0F, scale);
}

void Time::Advance(float realDelta) {
    clocks.RealDelta = realDelta;
    // The limit comes before the scale: a frame of 0.5 s at scale 2 adds 2/3 to Now, but 0.5 to
    // RealNow.
    clocks.Delta = std::min(realDelta, MAX_DELTA) * clocks.Scale;
    clocks.RealNow += realDelta;
    clocks.Now += clocks.Delta;
    ++clocks.FrameCount;
}

void Time::Reset() {
    clocks = {};
}

} // namespace Platform
