#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

/// "scheme://host[:port][/path]", taken apart.
struct Url {
    static constexpr int32_t DEFAULT_PORT = 80;

    std::string Host;
    int32_t Port = DEFAULT_PORT;
    std::string Path = "/";

    /// Absent for another scheme, a missing host or a port that is no number.
    static std::optional<Url> Parse(std::string_view text, std::string_view scheme);
};

} // namespace Quarn
