/*
 * Keeps the flows that wait on the frame loop. Awaiting a `Delay` enlists it with a deadline on
 * its own clock, and `ResumeDue` resumes those that are due at the given moment of the frame.
 */
#include "platform/scene/Delay.h"

#include <vector>

#include "platform/scene/Time.h"

namespace Platform {

namespace {

std::vector<Quarn::Weak<Delay>> waiting;

} // namespace

void Delay::ResumeDue(EMoment moment) {
    // A resumed flow may wait again; that wait is for a later pass.
    const size_t count = waiting.size();
    for (size_t i = 0; i < count; ++i) {
        Delay* const delay = waiting[i].Get();
        if (delay != nullptr && delay->IsDue(moment)) {
            delay->Resume();
        }
    }
    std::erase(waiting, nullptr);
}

void Delay::ForgetAll() {
    waiting.clear();
}

void Delay::Enlist() {
    mDeadline = ReadClock() + mLength;
    // `Seconds(0)` awaited in frame 7 goes on in frame 8 at the earliest, while `EndOfFrame` may
    // still go on in frame 7.
    mFirstFrame = Time::FrameCount() + (mMoment == EMoment::AfterUpdate ? 1 : 0);
    waiting.emplace_back(this);
}

double Delay::ReadClock() const {
    if (mClock == EClock::Frames) {
        return static_cast<double>(Time::FrameCount());
    }
    return mClock == EClock::Scaled ? Time::PreciseNow() : Time::PreciseRealNow();
}

bool Delay::IsDue(EMoment moment) const {
    return moment == mMoment && Time::FrameCount() >= mFirstFrame && ReadClock() >= mDeadline;
}

} // namespace Platform
