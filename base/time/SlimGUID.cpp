#include "base/time/SlimGUID.h"

#include <atomic>

#include "base/time/FTime.h"

namespace Quarn {
namespace {

constexpr int TIME_BITS = 40;
constexpr int DEVICE_BITS = 16;

uint64_t NextStep() {
    static std::atomic<uint32_t> step = 0;
    return ++step;
}

/// What does not fit above the time falls off the top.
SlimGUID AboveTime(uint64_t upperBits) {
    const uint64_t time = static_cast<uint64_t>(FTime::TimestampMillisecondsUtc()) & ((1ULL << TIME_BITS) - 1);
    return {static_cast<int64_t>(upperBits << TIME_BITS | time)};
}

} // namespace

SlimGUID SlimGUID::Create() {
    return AboveTime(NextStep());
}

SlimGUID SlimGUID::Create(uint16_t deviceId) {
    return AboveTime(NextStep() << DEVICE_BITS | deviceId);
}

} // namespace Quarn
