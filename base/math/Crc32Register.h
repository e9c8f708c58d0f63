#pragma once

#include <array>
#include <cstdint>

namespace Quarn {

/// The running value of a reflected CRC-32 with no final inversion (CRC-32/JAMCRC). It lies in this layer because the
/// random generator sums up its state with it; `CRC32` is the front for texts and byte spans.
struct Crc32Register {
    static constexpr uint32_t START = 0xFFFFFFFF;

    uint32_t Value = START;

    constexpr void Add(uint8_t byte) { Value = LOOKUP[(Value ^ byte) & 0xFF] ^ (Value >> 8); }

    constexpr void AddLittleEndian(uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            Add(static_cast<uint8_t>(word >> shift));
        }
    }

private:
    static constexpr uint32_t POLYNOMIAL = 0xEDB88320;

    static constexpr std::array<uint32_t, 256> LOOKUP = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < table.size(); ++i) {
            uint32_t entry = i;
            for (int bit = 0; bit < 8; ++bit) {
                entry = (entry & 1) != 0 ? (entry >> 1) ^ POLYNOMIAL : entry >> 1;
            }
            table[i] = entry;
        }
        return table;
    }();
};

} // namespace Quarn
