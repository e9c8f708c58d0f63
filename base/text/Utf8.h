#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Texts are UTF-8, without a byte-order mark. These are for bytes from outside, and for the few rules that count
/// 16-bit units. None of them fails: what is not valid becomes U+FFFD.
namespace Quarn::Utf8 {

inline std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string ReplaceInvalid(std::string_view bytes);
/// Also replaces every control character and line break, NUL and tab among them: for a text of someone else's that
/// is shown on one line.
std::string ReplaceControls(std::string_view bytes);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);

/// White space of any script: the ASCII blanks, the no-break, ideographic and typographic spaces, and line breaks.
bool IsWhiteSpace(char32_t character);
/// A space of any script, the no-break, ideographic and typographic ones among them: white space that is neither a
/// control nor a line break.
bool IsSpace(char32_t character);
/// The text without spaces at either end.
std::string TrimSpaces(std::string_view text);

/// The length in 16-bit units.
size_t Utf16Length(std::string_view text);

/// The whole characters that lie from the 16-bit unit `begin` up to `end`. Half a surrogate pair is left out.
std::string Utf16Slice(std::string_view text, size_t begin, size_t end);

} // namespace Quarn::Utf8
