#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "serialization/ByteStream.h"

/// The variable-length integer, inline for the loops that write and read records: the magnitude shifted left by one
/// with the sign in bit 0 (so -1 is 3, unlike zig-zag), seven bits a byte, lowest first.
namespace Quarn::VInt {

inline constexpr int GROUP_BITS = 7;
inline constexpr uint8_t MORE = 0x80;
inline constexpr size_t MAX_SIZE = 9;
inline constexpr int64_t LIMIT = int64_t{1} << 62;

/// For -LIMIT < value < LIMIT.
constexpr uint64_t Fold(int64_t value) {
    return static_cast<uint64_t>(value < 0 ? -value * 2 + 1 : value * 2);
}

constexpr int64_t Unfold(uint64_t folded) {
    const auto magnitude = static_cast<int64_t>(folded >> 1);
    return (folded & 1) != 0 ? -magnitude : magnitude;
}

constexpr size_t SizeOf(uint64_t folded) {
    return folded < MORE ? 1 : static_cast<size_t>(std::bit_width(folded) + GROUP_BITS - 1) / GROUP_BITS;
}

/// Answers the position behind the bytes.
inline uint8_t* Encode(uint64_t folded, uint8_t* out) {
    for (; folded >= MORE; folded >>= GROUP_BITS) {
        *out++ = static_cast<uint8_t>(folded | MORE);
    }
    *out++ = static_cast<uint8_t>(folded);
    return out;
}

[[noreturn]] void ThrowTooLong();

[[gnu::always_inline]] inline int64_t Read(ByteStream& stream) {
    uint64_t folded = 0;
    for (size_t index = 0; index < MAX_SIZE; ++index) {
        const uint8_t group = stream.ReadBytes(1).front();
        folded |= static_cast<uint64_t>(group & ~MORE) << (index * GROUP_BITS);
        if (group < MORE) {
            return Unfold(folded);
        }
    }
    ThrowTooLong();
}

} // namespace Quarn::VInt
