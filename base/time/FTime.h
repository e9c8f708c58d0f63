#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

/// A reading of a calendar and a wall clock. It does not know its time zone.
struct FDate {
    int32_t Year = 1970;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;

    /// Replaces yyyy, MM, dd, HH, mm, ss and fff in the pattern and copies the rest.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    friend bool operator==(const FDate&, const FDate&) = default;
};

/// The wall clock as timestamps counted from 1970, and the way between timestamps and dates.
class FTime {
public:
    static constexpr FDate CacheTimestampStart{};

    /// The local date and time.
    static FDate Now();

    static uint32_t TimestampUtc();
    static int64_t TimestampMillisecondsUtc();

    /// The local wall clock, counted as if it were UTC.
    static uint32_t Timestamp();
    static int64_t TimestampMilliseconds();

    /// Truncates toward zero; a date before 1970 keeps the low 32 bits of its negative count.
    static uint32_t DateToTimestamp(const FDate& date);
    static int64_t DateToTimestampMS(const FDate& date);

    /// With `isUtc`, the timestamp is taken as UTC and the date is the local one. Throws outside the years 1 to 9999.
    static FDate TimestampToDate(int64_t timestamp, bool isUtc);
    static FDate TimestampMSToDate(int64_t timestamp, bool isUtc);
};

} // namespace Quarn
