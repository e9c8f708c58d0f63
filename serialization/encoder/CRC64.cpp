#include "serialization/encoder/CRC64.h"

#include <array>

#include "base/text/Utf8.h"

namespace Quarn {
namespace {

constexpr uint64_t POLYNOMIAL = 0x42F0E1EBA9EA3693;
constexpr int TOP_BYTE_SHIFT = 56;

constexpr std::array<uint64_t, 256> LOOKUP = [] {
    std::array<uint64_t, 256> table{};
    for (uint64_t i = 0; i < table.size(); ++i) {
        uint64_t entry = i << TOP_BYTE_SHIFT;
        for (int bit = 0; bit < 8; ++bit) {
            entry = (entry >> 63) != 0 ? (entry << 1) ^ POLYNOMIAL : entry << 1;
        }
        table[i] = entry;
    }
    return table;
}();

} // namespace

uint64_t CRC64::Encode(std::string_view value) {
    return Encode(Utf8::Bytes(value), START);
}

uint64_t CRC64::Encode(std::span<const uint8_t> source, uint64_t crc) {
    for (const uint8_t byte : source) {
        crc = LOOKUP[(crc >> TOP_BYTE_SHIFT) ^ byte] ^ (crc << 8);
    }
    return crc;
}

} // namespace Quarn
