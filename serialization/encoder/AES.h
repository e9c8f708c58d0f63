#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Quarn {

/// AES-256 in CBC mode with PKCS#7 padding. The key is a text of at most 32 bytes, filled up with zeros. Every call
/// uses the same initialisation vector, so equal texts give equal ciphers, and nothing proves a cipher genuine.
class AES {
public:
    static constexpr size_t BLOCK_SIZE = 16;
    static constexpr size_t KEY_SIZE = 32;

    using Block = std::array<uint8_t, BLOCK_SIZE>;

    /// All zeros until it is set, which belongs to start-up, before any other thread uses the class.
    static const Block& InitializationVector();
    static void SetInitializationVector(const Block& vector);

    static std::vector<uint8_t> Encode(std::string_view text, std::string_view key);

    /// As many bytes as the cipher has: the plain ones, then zeros where the padding was. Throws a `FormatError` when
    /// the padding shows that the key is wrong or the cipher damaged.
    static std::vector<uint8_t> Decode(std::span<const uint8_t> cipher, std::string_view key);
};

} // namespace Quarn
