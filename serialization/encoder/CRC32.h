#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/math/Crc32Register.h"

namespace Quarn {

/// The checksum behind command ids and language keys: CRC-32/JAMCRC, which has no final inversion.
class CRC32 {
public:
    static constexpr uint32_t START = Crc32Register::START;

    static constexpr uint32_t Encode(std::string_view value) {
        Crc32Register crc;
        for (const char character : value) {
            crc.Add(static_cast<uint8_t>(character));
        }
        return crc.Value;
    }

    /// Continues `crc`, so a checksum can be taken piece by piece.
    static constexpr uint32_t Encode(std::span<const uint8_t> source, uint32_t crc) {
        Crc32Register running{crc};
        for (const uint8_t byte : source) {
            running.Add(byte);
        }
        return running.Value;
    }
};

} // namespace Quarn
