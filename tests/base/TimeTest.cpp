/*
 * Checks date conversion, a timer that calls back from another thread, and the bit layout of
 * generated identifiers. Conversions are compared with fixed timestamps. The local-time check
 * changes the environment of a separate process, and the timer checks wait on a condition variable
 * instead of sleeping for a guessed time.
 */
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/time/FTime.h"
#include "base/time/PeriodicTimer.h"
#include "base/time/SlimGUID.h"

namespace Quarn {
namespace {

TEST(Time, DatesAndTimestampsConvertBothWays) {
    const FDate leapDay{2024, 2, 29, 23, 5, 9, 42};
    EXPECT_EQ(FTime::DateToTimestampMS(leapDay), 1709247909042);
    EXPECT_EQ(FTime::TimestampMSToDate(1709247909042, false), leapDay);
    EXPECT_EQ(leapDay.ToString("yyyy/MM/dd HH:mm:ss.fff"), "2024/02/29 23:05:09.042");
    EXPECT_EQ(FTime::DateToTimestamp({1970, 1, 2}), 86400U);
    // The date lies 1.5 seconds before 1970. It is cut toward zero to -1, which wraps to the
    // largest 32-bit value; rounding down would give one less.
    EXPECT_EQ(FTime::DateToTimestamp({1969, 12, 31, 23, 59, 58, 500}), UINT32_MAX);
    EXPECT_EQ(FTime::TimestampToDate(-1, false).ToString(), "1969-12-31 23:59:59");
    // A timestamp without a representable date is refused and must not overflow.
    EXPECT_THROW(FTime::TimestampToDate(INT64_MAX, true), ArgumentError);
}

TEST(Time, AUtcTimestampBecomesALocalDate) {
    // In a process of its own, since the time zone is global.
    const auto exitWithLocalHour = [] {
        // In this notation the sign is reversed: -8 means eight hours ahead of UTC. 3600 seconds
        // is 01:00 UTC, so the local hour is 9, and the exit code carries it out.
        setenv("TZ", "EAST-8", 1);
        tzset();
        std::_Exit(FTime::TimestampToDate(3600, true).Hour);
    };
    EXPECT_EXIT(exitWithLocalHour(), testing::ExitedWithCode(9), "");
}

TEST(PeriodicTimer, CallsAtOnceAndThenEveryPeriodUntilStopped) {
    std::mutex lock;
    std::condition_variable called;
    int calls = 0;
    int ticks = 0;
    const auto counter = [&](int& counted) {
        return [&] {
            // The callback runs on the timer's thread, so the counters are touched only under the
            // lock.
            const std::scoped_lock held(lock);
            ++counted;
            called.notify_all();
        };
    };
    // The limit only ends a wait that would never end; a working timer is far quicker.
    const auto reaches = [&](const int& counted, int wanted) {
        std::unique_lock held(lock);
        return called.wait_for(held, std::chrono::minutes(1), [&] { return counted >= wanted; });
    };

    // Declared after everything its callback refers to, so it is destroyed first.
    PeriodicTimer timer;
    timer.Start(counter(calls), std::chrono::hours(1));
    EXPECT_TRUE(reaches(calls, 1)) << "the first call waits for no period";
    // Starting again replaces the period of an hour. With the old one, four calls would never come
    // in time.
    timer.Start(counter(calls), std::chrono::milliseconds(1));
    EXPECT_TRUE(reaches(calls, 4));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());

    // A second timer of the same period measures the wait, so a timer that still called would have had its turns.
    const int callsAtStop = [&] {
        const std::scoped_lock held(lock);
        return calls;
    }();
    PeriodicTimer clock;
    clock.Start(counter(ticks), std::chrono::milliseconds(1));
    EXPECT_TRUE(reaches(ticks, 20));
    clock.Stop();
    const std::scoped_lock held(lock);
    EXPECT_EQ(calls, callsAtStop) << "no call once Stop has returned";
}

TEST(Identifier, HoldsCounterDeviceAndTime) {
    const auto first = static_cast<uint64_t>(SlimGUID::Create().Raw);
    const auto second = static_cast<uint64_t>(SlimGUID::Create(0xBEEF).Raw);
    // The counter sits in the top byte when a device is given and at bit 40 when none is. The mask
    // lets the step from 255 to 0 pass.
    EXPECT_EQ(second >> 56, ((first >> 40) + 1) & 0xFF);
    EXPECT_EQ(second >> 40 & 0xFFFF, 0xBEEFU);
    // These four bits change once in 2^36 milliseconds, about 795 days, so the time between the
    // two calls hardly matters.
    EXPECT_EQ(second >> 36 & 0xF, static_cast<uint64_t>(FTime::TimestampMillisecondsUtc()) >> 36 & 0xF);
}

} // namespace
} // namespace Quarn
