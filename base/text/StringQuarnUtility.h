#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/TextFormat.h"

namespace Quarn {

/// Text operations shared by every layer. Texts are UTF-8, but lengths and indexes given to `Substring` and
/// `OverflowEllipsis` count 16-bit units, as `ToHash` does.
class StringQuarnUtility {
public:
    static constexpr size_t MAX_CACHED_CAPACITY = 360;

    enum class EEllipsisPosition : int8_t { Start = -1, Middle = 0, End = 1 };

    /// "w" and "k", until the client sets its translations at start-up.
    static const std::string& WordTenThousand();
    static void SetWordTenThousand(std::string word);
    static const std::string& WordThousand();
    static void SetWordThousand(std::string word);

    /// Back to the words at start-up.
    static void Reset();

    /// Lends an empty string with room for `capacity` bytes. Each thread keeps two small ones that were given back, so
    /// short-lived text work does not allocate.
    static std::string GetStrBuf(size_t capacity = MAX_CACHED_CAPACITY);
    static void ReleaseStrBuf(std::string&& target);
    static std::string ReleaseStrBufAndResult(std::string&& target);

    /// Fills a configured text, and never fails. A placeholder is one character in braces: "{0}" is the first argument,
    /// and one that names no argument vanishes. Everything else is copied, "{10}" too.
    template <class... Args>
    static std::string FormatConfigParams(std::string_view text, const Args&... args) {
        return FormatConfigParamsFrom(text, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }
    static std::string FormatConfigParamsFrom(std::string_view text, std::span<const FormatArgument> arguments);

    /// From 10000 on in ten-thousands with at most one decimal: "1.5w".
    static std::string FormatBigNumber(int32_t number);

    /// Keeps empty pieces, but a blank text has none at all.
    static std::vector<std::string> Split(char separator, std::string_view text);

    /// Whether the text is empty or only white space, of any script.
    static bool IsBlank(std::string_view text);

    /// Up to, not including, `endIndex`. Throws when the range is not inside the text.
    static std::string Substring(std::string_view text, int32_t startIndex, int32_t endIndex);

    /// The same on every machine, so it may be stored.
    static uint32_t ToHash(std::string_view text);

    /// Shortens a text that is longer than `maxLength`; the "..." comes on top. In the middle, a quarter of `maxLength`
    /// is kept on each side.
    static std::string OverflowEllipsis(std::string_view text, int32_t maxLength,
                                        EEllipsisPosition position = EEllipsisPosition::End);

    static std::string FirstCharUpper(std::string_view text);

    /// Whether the first `length` bytes are well-formed UTF-8; 0 or less means all. Encoded surrogates pass.
    static bool UTF8Checker(std::span<const uint8_t> buffer, int32_t length = 0);

    /// Checks the one sequence at `position`, and sets `bytes` to its length: 0 when it is invalid, or at the end.
    static bool UTF8Checker(std::span<const uint8_t> buffer, int32_t position, int32_t length, int32_t& bytes);
};

} // namespace Quarn
