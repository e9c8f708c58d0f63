/*
 * Sums frame times and counts frames until the sum reaches the interval, then publishes the count
 * and starts again from zero.
 */
#include "engine/diagnostics/FpsStatistic.h"

#include <utility>

#include "platform/scene/Time.h"

namespace Quarn {

FpsStatistic FpsStatistic::Create(int32_t interval) {
    FpsStatistic statistic;
    statistic.Interval = interval;
    return statistic;
}

bool FpsStatistic::Update() {
    if (mFPSTime < static_cast<float>(Interval)) {
        mFPSTime += Platform::Time::Delta();
        ++mFPSTemp;
        return false;
    }
    // With an interval of 1 and frames of 0.25 s, four calls count and the fifth publishes 4.
    Value = std::exchange(mFPSTemp, 0);
    mFPSTime = 0;
    return true;
}

} // namespace Quarn
