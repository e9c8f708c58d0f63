#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Quarn {

/// A 64-bit checksum over the ECMA-182 polynomial, most significant bit first, with no final inversion.
class CRC64 {
public:
    /// Where the checksum of a text starts. Only the low half is set, and stored checksums depend on that.
    static constexpr uint64_t START = 0x00000000FFFFFFFF;

    static uint64_t Encode(std::string_view value);

    /// Continues `crc`, so a checksum can be taken piece by piece.
    static uint64_t Encode(std::span<const uint8_t> source, uint64_t crc);
};

} // namespace Quarn
