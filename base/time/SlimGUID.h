#pragma once

#include <cstdint>
#include <string>

namespace Quarn {

/// A 64-bit identifier that any thread can make. From the top it holds a counter, a device number if there is one, and
/// the low 40 bits of the UTC time in milliseconds.
struct SlimGUID {
    int64_t Raw = 0;

    /// With 24 bits of counter.
    static SlimGUID Create();

    /// With 8 bits of counter, so a device can make 256 different ones per millisecond.
    static SlimGUID Create(uint16_t deviceId);

    explicit operator int64_t() const { return Raw; }
    friend bool operator==(const SlimGUID&, const SlimGUID&) = default;

    std::string ToString() const { return std::to_string(Raw); }
};

} // namespace Quarn
