#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quarn {

/// MD5 digests as Base64 text. They tell contents apart; they are no protection against forgery.
class MD5 {
public:
    using Bytes = std::array<uint8_t, 16>;

    /// The digest itself, not its text.
    static Bytes Digest(std::span<const uint8_t> buffer);

    /// 22 characters, without the padding. Empty when the system offers no MD5.
    static std::optional<std::string> Encode(std::span<const uint8_t> buffer);
    static std::optional<std::string> Encode(std::string_view text);

    /// 24 characters ending in "==", of the bytes from the stream's position to its end.
    static std::string Encode(std::istream& stream);

    /// As for a stream. Empty when there is no such file.
    static std::optional<std::string> EncodeFile(std::string_view path);
};

} // namespace Quarn
