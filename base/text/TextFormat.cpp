/*
 * Fills brace placeholders in one pass. Plain characters and doubled braces are copied, and what
 * lies between a single pair goes to a helper that picks the argument by index and lets it format
 * itself. Misuse throws at once, so a half-filled text is never returned.
 */
#include "base/text/TextFormat.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "base/Errors.h"

namespace Quarn {
namespace {

/// `placeholder` is what stands between the braces.
std::string Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    // Without a colon the whole placeholder is the index and the pattern is empty; "1:0.##" splits
    // into index 1 and pattern "0.##".
    const size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const char* indexEnd = placeholder.data() + colon;
    size_t index = 0;
    const auto parsed = std::from_chars(placeholder.data(), indexEnd, index);
    // The number must reach exactly to the colon or the end, so "{}", "{-1}" and "{0x}" throw just
    // as an index past the last argument does.
    if (parsed.ec != std::errc() || parsed.ptr != indexEnd || index >= arguments.size()) {
        throw FormatError(fmt::format("no argument for placeholder {{{}}}", placeholder));
    }
    return arguments[index].Format(placeholder.substr(std::min(colon + 1, placeholder.size())));
}

} // namespace

std::string FormatTextFrom(std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        if (character != '{' && character != '}') {
            result += character;
        } else if (text.substr(i + 1).starts_with(character)) {
            result += character;
            ++i;
        } else {
            const size_t close = text.find('}', i);
            if (character == '}' || close == text.npos) {
                throw FormatError(fmt::format("unmatched brace in: {}", text));
            }
            result += Fill(text.substr(i + 1, close - i - 1), arguments);
            i = close;
        }
    }
    return result;
}

} // namespace Quarn
