/*
 * Reads the system clock and converts between timestamps and calendar dates. Local time is a UTC
 * count with the zone offset added, so the same division and calendar code serves both.
 * Conversions to a date meet in `TimestampMSToDate`, and those from a date in `DateToTimestampMS`,
 * which applies no zone offset.
 */
#include "base/time/FTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/core.h>

#include "base/Errors.h"

namespace Quarn {
namespace {

namespace chrono = std::chrono;

constexpr int64_t MS_PER_SECOND = 1000;
/// The start of the year 1 and of the year 10000.
constexpr int64_t FIRST_SECOND = -62'135'596'800;
constexpr int64_t END_SECOND = 253'402'300'800;

struct DatePart {
    std::string_view Token;
    int32_t FDate::*Value;
};

// Case matters: "MM" is the month and "mm" the minute.
constexpr DatePart DATE_PARTS[] = {{"yyyy", &FDate::Year},      {"MM", &FDate::Month},  {"dd", &FDate::Day},
                                   {"HH", &FDate::Hour},        {"mm", &FDate::Minute}, {"ss", &FDate::Second},
                                   {"fff", &FDate::Millisecond}};

void CheckRange(int64_t timestamp, int64_t unitsPerSecond) {
    if (timestamp < FIRST_SECOND * unitsPerSecond || timestamp >= END_SECOND * unitsPerSecond) {
        throw ArgumentError(fmt::format("timestamp out of range: {}", timestamp));
    }
}

// The offset is the one in force at that instant, daylight saving included. Only the offset is
// added, so the milliseconds survive: two hours east of UTC, 1500 becomes 7201500.
int64_t UtcToLocal(int64_t milliseconds) {
    const std::time_t seconds = milliseconds / MS_PER_SECOND;
    std::tm local{};
    localtime_r(&seconds, &local);
    return milliseconds + local.tm_gmtoff * MS_PER_SECOND;
}

// The division drops the fraction before the cast wraps: -1500 ms becomes -1 and then 4294967295.
uint32_t ToSeconds(int64_t milliseconds) {
    return static_cast<uint32_t>(milliseconds / MS_PER_SECOND);
}

} // namespace

std::string FDate::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // Each pass removes a token or one character, so the loop ends. "MMM" in March gives
        // "03M": the token is taken first, and the lone letter left over is copied.
        const DatePart* part = std::ranges::find_if(
            DATE_PARTS, [&](const DatePart& candidate) { return pattern.starts_with(candidate.Token); });
        if (part != std::end(DATE_PARTS)) {
            // The token's length is the minimum width, padded with zeros; a longer number is not
            // cut.
            text += fmt::format("{:0{}}", this->*part->Value, part->Token.size());
            pattern.remove_prefix(part->Token.size());
        } else {
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

FDate FTime::Now() {
    // This must start from the UTC count, because the conversion adds the zone offset; a local
    // count would get it twice.
    return TimestampMSToDate(TimestampMillisecondsUtc(), true);
}

uint32_t FTime::TimestampUtc() {
    return ToSeconds(TimestampMillisecondsUtc());
}

int64_t FTime::TimestampMillisecondsUtc() {
    return chrono::duration_cast<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch()).count();
}

uint32_t FTime::Timestamp() {
    return ToSeconds(TimestampMilliseconds());
}

int64_t FTime::TimestampMilliseconds() {
    return UtcToLocal(TimestampMillisecondsUtc());
}

uint32_t FTime::DateToTimestamp(const FDate& date) {
    return ToSeconds(DateToTimestampMS(date));
}

int64_t FTime::DateToTimestampMS(const FDate& date) {
    // Year and month must be valid, but a day past the end of its month rolls over: 30 February
    // 2023 becomes 2 March. The clock fields are plain sums, so hour 25 lands on the next day.
    const chrono::sys_days day = chrono::year(date.Year) / date.Month / date.Day;
    const auto time = day + chrono::hours(date.Hour) + chrono::minutes(date.Minute) + chrono::seconds(date.Second) +
                      chrono::milliseconds(date.Millisecond);
    return time.time_since_epoch().count();
}

FDate FTime::TimestampToDate(int64_t timestamp, bool isUtc) {
    // Checked in seconds before the multiplication, which could overflow for a huge input.
    CheckRange(timestamp, 1);
    return TimestampMSToDate(timestamp * MS_PER_SECOND, isUtc);
}

FDate FTime::TimestampMSToDate(int64_t timestamp, bool isUtc) {
    CheckRange(timestamp, MS_PER_SECOND);
    const chrono::sys_time<chrono::milliseconds> time{chrono::milliseconds(isUtc ? UtcToLocal(timestamp) : timestamp)};
    // Rounding down rather than toward zero keeps the time of day from being negative before 1970:
    // -1 ms is 23:59:59.999 on 31 December 1969.
    const chrono::sys_days day = chrono::floor<chrono::days>(time);
    const chrono::year_month_day calendar(day);
    const chrono::hh_mm_ss clock(time - day);
    return {.Year = static_cast<int32_t>(calendar.year()),
            .Month = static_cast<int32_t>(static_cast<unsigned>(calendar.month())),
            .Day = static_cast<int32_t>(static_cast<unsigned>(calendar.day())),
            .Hour = static_cast<int32_t>(clock.hours().count()),
            .Minute = static_cast<int32_t>(clock.minutes().count()),
            .Second = static_cast<int32_t>(clock.seconds().count()),
            .Millisecond = static_cast<int32_t>(clock.subseconds().count())};
}

} // namespace Quarn
