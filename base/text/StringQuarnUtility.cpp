#include "base/text/StringQuarnUtility.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <optional>
#include <utility>

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"

namespace Quarn {
namespace {

struct Words {
    std::string TenThousand = "w";
    std::string Thousand = "k";
};

Words& CurrentWords() {
    static Words words;
    return words;
}

std::array<std::optional<std::string>, 2>& CachedBuffers() {
    thread_local std::array<std::optional<std::string>, 2> buffers;
    return buffers;
}

struct ByteRange {
    uint8_t First;
    uint8_t Last;

    bool Contains(uint8_t byte) const { return byte >= First && byte <= Last; }
};

/// The narrower ranges of a second byte rule out overlong forms and codes beyond U+10FFFF.
struct SequenceRule {
    ByteRange Lead;
    int32_t Length;
    ByteRange Second;
};

constexpr ByteRange CONTINUATION{0x80, 0xBF};
constexpr SequenceRule SEQUENCE_RULES[] = {
    {{0x00, 0x7F}, 1, {}},           {{0xC2, 0xDF}, 2, CONTINUATION}, {{0xE0, 0xE0}, 3, {0xA0, 0xBF}},
    {{0xE1, 0xEF}, 3, CONTINUATION}, {{0xF0, 0xF0}, 4, {0x90, 0xBF}}, {{0xF1, 0xF3}, 4, CONTINUATION},
    {{0xF4, 0xF4}, 4, {0x80, 0x8F}},
};

/// The length of the sequence that the bytes begin with, or 0 when it is invalid.
int32_t SequenceLength(std::span<const uint8_t> bytes) {
    const SequenceRule* rule = std::ranges::find_if(
        SEQUENCE_RULES, [&](const SequenceRule& candidate) { return candidate.Lead.Contains(bytes[0]); });
    if (rule == std::end(SEQUENCE_RULES) || rule->Length > std::ssize(bytes)) {
        return 0;
    }
    for (int32_t i = 1; i < rule->Length; ++i) {
        if (!(i == 1 ? rule->Second : CONTINUATION).Contains(bytes[i])) {
            return 0;
        }
    }
    return rule->Length;
}

/// The length in bytes of the placeholder that the text begins with, or 0: braces around a single 16-bit unit.
size_t PlaceholderLength(std::string_view text) {
    constexpr size_t MAX_BYTES_PER_UNIT = 3;
    if (!text.starts_with('{')) {
        return 0;
    }
    const size_t close = text.substr(0, MAX_BYTES_PER_UNIT + 2).find('}', 2);
    return close != text.npos && Utf8::Utf16Length(text.substr(1, close - 1)) == 1 ? close + 1 : 0;
}

char32_t ToUpper(char32_t character) {
    // A locale of our own: the process's knows only ASCII unless somebody sets it.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode != nullptr ? towupper_l(character, unicode) : std::towupper(character);
}

} // namespace

const std::string& StringQuarnUtility::WordTenThousand() {
    return CurrentWords().TenThousand;
}

void StringQuarnUtility::SetWordTenThousand(std::string word) {
    CurrentWords().TenThousand = std::move(word);
}

const std::string& StringQuarnUtility::WordThousand() {
    return CurrentWords().Thousand;
}

void StringQuarnUtility::SetWordThousand(std::string word) {
    CurrentWords().Thousand = std::move(word);
}

void StringQuarnUtility::Reset() {
    CurrentWords() = {};
}

std::string StringQuarnUtility::GetStrBuf(size_t capacity) {
    auto& slots = CachedBuffers();
    auto& slot = slots[0] ? slots[0] : slots[1];
    if (slot && capacity <= MAX_CACHED_CAPACITY) {
        std::string buffer = *std::exchange(slot, std::nullopt);
        if (buffer.capacity() >= capacity) {
            buffer.clear();
            return buffer;
        }
    }
    // A new string rather than a grown one, which might double its size and become too large for the cache.
    std::string buffer;
    buffer.reserve(capacity);
    return buffer;
}

void StringQuarnUtility::ReleaseStrBuf(std::string&& target) {
    auto& slots = CachedBuffers();
    auto& slot = slots[0] ? slots[1] : slots[0];
    if (!slot && target.capacity() <= MAX_CACHED_CAPACITY) {
        slot = std::move(target);
    }
}

std::string StringQuarnUtility::ReleaseStrBufAndResult(std::string&& target) {
    std::string result = target;
    ReleaseStrBuf(std::move(target));
    return result;
}

std::string StringQuarnUtility::FormatConfigParamsFrom(std::string_view text,
                                                       std::span<const FormatArgument> arguments) {
    std::string result = GetStrBuf();
    while (!text.empty()) {
        const size_t length = PlaceholderLength(text);
        if (length == 0) {
            result += text.front();
        } else if (const int index = text[1] - '0'; index >= 0 && index <= 9 && index < std::ssize(arguments)) {
            result += arguments[index].Format();
        }
        text.remove_prefix(std::max<size_t>(length, 1));
    }
    return ReleaseStrBufAndResult(std::move(result));
}

std::string StringQuarnUtility::FormatBigNumber(int32_t number) {
    constexpr int32_t TEN_THOUSAND = 10000;
    if (number < TEN_THOUSAND) {
        return std::to_string(number);
    }
    return FormatNumber(static_cast<float>(number) / TEN_THOUSAND, "0.#") + WordTenThousand();
}

std::vector<std::string> StringQuarnUtility::Split(char separator, std::string_view text) {
    std::vector<std::string> pieces;
    if (IsBlank(text)) {
        return pieces;
    }
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

bool StringQuarnUtility::IsBlank(std::string_view text) {
    // Nearly every text gives itself away by a visible ASCII character, with no decoding.
    const auto isVisibleAscii = [](char byte) { return byte >= '!' && byte <= '~'; };
    return std::ranges::none_of(text, isVisibleAscii) && std::ranges::all_of(Utf8::ToUtf32(text), Utf8::IsWhiteSpace);
}

std::string StringQuarnUtility::Substring(std::string_view text, int32_t startIndex, int32_t endIndex) {
    if (startIndex < 0 || endIndex < startIndex || std::cmp_greater(endIndex, Utf8::Utf16Length(text))) {
        throw IndexError(fmt::format("substring {} to {} lies outside the text", startIndex, endIndex));
    }
    return Utf8::Utf16Slice(text, startIndex, endIndex);
}

uint32_t StringQuarnUtility::ToHash(std::string_view text) {
    constexpr uint32_t START = 5381;
    constexpr uint32_t FACTOR = 33;
    const std::u16string units = Utf8::ToUtf16(text);
    uint32_t hash = START;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        hash = (hash * FACTOR) ^ *unit;
    }
    return hash;
}

std::string StringQuarnUtility::OverflowEllipsis(std::string_view text, int32_t maxLength, EEllipsisPosition position) {
    const size_t length = Utf8::Utf16Length(text);
    const size_t limit = std::max(maxLength, 0);
    if (length <= limit) {
        return std::string(text);
    }
    const auto head = [&](size_t count) { return Utf8::Utf16Slice(text, 0, count); };
    const auto tail = [&](size_t count) { return Utf8::Utf16Slice(text, length - count, length); };
    const size_t quarter = std::max<size_t>(1, limit / 4);
    switch (position) {
        case EEllipsisPosition::Start: return "..." + tail(limit);
        case EEllipsisPosition::Middle: return head(quarter) + "..." + tail(quarter);
        case EEllipsisPosition::End: return head(limit) + "...";
    }
    return std::string(text);
}

std::string StringQuarnUtility::FirstCharUpper(std::string_view text) {
    std::u32string characters = Utf8::ToUtf32(text);
    if (!characters.empty()) {
        characters[0] = ToUpper(characters[0]);
    }
    return Utf8::FromUtf32(characters);
}

bool StringQuarnUtility::UTF8Checker(std::span<const uint8_t> buffer, int32_t length) {
    const int32_t end = length > 0 ? length : static_cast<int32_t>(buffer.size());
    int32_t bytes = 0;
    for (int32_t position = 0; position < end; position += bytes) {
        if (!UTF8Checker(buffer, position, end, bytes)) {
            return false;
        }
    }
    return true;
}

bool StringQuarnUtility::UTF8Checker(std::span<const uint8_t> buffer, int32_t position, int32_t length,
                                     int32_t& bytes) {
    if (length > std::ssize(buffer)) {
        throw ArgumentError("Invalid length");
    }
    if (position < 0) {
        throw IndexError("negative position");
    }
    if (position >= length) {
        bytes = 0;
        return true;
    }
    bytes = SequenceLength(buffer.subspan(position, length - position));
    return bytes > 0;
}

} // namespace Quarn
