/*
 * Takes a URL apart from both ends: the scheme is checked first, the path is cut off at the first
 * slash, then the port at the first colon, and the rest is the host.
 */
#include "serialization/net/Url.h"

#include <charconv>

namespace Quarn {

std::optional<Url> Url::Parse(std::string_view text, std::string_view scheme) {
    const std::string start = std::string(scheme) + "://";
    if (!text.starts_with(start)) {
        return std::nullopt;
    }
    text.remove_prefix(start.size());

    Url url;
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        url.Path = text.substr(slash);
        text = text.substr(0, slash);
    }
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        const char* end = text.data() + text.size();
        const auto [rest, error] = std::from_chars(text.data() + colon + 1, end, url.Port);
        if (error != std::errc() || rest != end) {
            return std::nullopt;
        }
        text = text.substr(0, colon);
    }
    url.Host = text;
    return text.empty() ? std::nullopt : std::optional(url);
}

} // namespace Quarn
