/*
 * Repairs, converts and cuts texts by whole code points. Conversions from UTF-8 first replace
 * malformed bytes, because the checked functions of utf8cpp throw on them. Trimming, slicing and
 * replacing controls then work on a 32-bit copy, one element per character, and encode the outcome
 * back to UTF-8.
 */
#include "base/text/Utf8.h"

#include <algorithm>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace Quarn::Utf8 {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t LAST_SINGLE_UNIT = 0xFFFF;

size_t UnitCount(char32_t character) {
    return character > LAST_SINGLE_UNIT ? 2 : 1;
}

// Surrogates and codes above 0x10FFFF have no valid UTF-8 form, and `utf8::append` throws on them,
// so `FromUtf32` asks here first.
bool IsCharacter(char32_t code) {
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code <= 0x10FFFF && !isSurrogate;
}

bool IsControlOrLineBreak(char32_t code) {
    constexpr char32_t LINE_SEPARATOR = 0x2028;
    constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == LINE_SEPARATOR || code == PARAGRAPH_SEPARATOR;
}

} // namespace

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view SINGLES = U" \t\n\v\f\r\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return SINGLES.find(character) != SINGLES.npos || (character >= U'\u2000' && character <= U'\u200A');
}

bool IsSpace(char32_t character) {
    // Taking out the controls and line breaks means that a tab, U+0085 or U+2028 is white space
    // but not a space, so `TrimSpaces` stops at it.
    return IsWhiteSpace(character) && !IsControlOrLineBreak(character);
}

std::string TrimSpaces(std::string_view text) {
    const std::u32string characters = ToUtf32(text);
    const auto first = std::ranges::find_if_not(characters, IsSpace);
    // The base of the reverse iterator lies one past the last character to keep. In a text of
    // spaces alone, `first` is the end and `last` the beginning, so the comparison below yields
    // the empty text.
    const auto last = std::ranges::find_if_not(characters.rbegin(), characters.rend(), IsSpace).base();
    return first < last ? FromUtf32(std::u32string_view(first, last)) : std::string();
}

std::string ReplaceInvalid(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(text));
    return text;
}

std::string ReplaceControls(std::string_view bytes) {
    std::u32string characters = ToUtf32(bytes);
    std::ranges::replace_if(characters, IsControlOrLineBreak, REPLACEMENT_CHARACTER);
    return FromUtf32(characters);
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = ReplaceInvalid(text);
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    const std::string valid = ReplaceInvalid(text);
    std::u32string characters;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(characters));
    return characters;
}

std::string FromUtf32(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        utf8::append(IsCharacter(code) ? code : REPLACEMENT_CHARACTER, std::back_inserter(bytes));
    }
    return bytes;
}

size_t Utf16Length(std::string_view text) {
    return ToUtf16(text).size();
}

std::string Utf16Slice(std::string_view text, size_t begin, size_t end) {
    std::u32string kept;
    size_t position = 0;
    for (const char32_t character : ToUtf32(text)) {
        const size_t next = position + UnitCount(character);
        // A character is kept only when all its units fit. In "a", U+1F600, "b" the units are 0, 1
        // to 2, and 3, so a slice from 0 to 2 gives just "a". An `end` past the text is harmless.
        if (position >= begin && next <= end) {
            kept += character;
        }
        position = next;
    }
    return FromUtf32(kept);
}

} // namespace Quarn::Utf8
