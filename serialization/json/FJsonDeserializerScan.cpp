/*
 * Splits the text into characters, words, tokens and comments for the parsing half of the reader.
 * Blanks and break characters are compared as whole UTF-8 characters, found by `CharacterAt`,
 * because the full-width comma takes three bytes. After a `Comment` token the caller must take the
 * text with `NextComment` before it asks for another token. The end of the text has no token of
 * its own: it shows up as `Value` with `IsAtEnd` true.
 */
#include "serialization/json/FJsonDeserializer.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/reflection/TypeAssistant.h"
#include "base/text/StringQuarnUtility.h"
#include "base/text/Trim.h"

namespace Quarn {
namespace {

constexpr std::string_view FULL_WIDTH_COMMA = "，";

bool IsAscii(char byte) {
    return (byte & 0x80) == 0;
}

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsWhiteSpace(std::string_view character) {
    return IsAscii(character.front()) ? ASCII_BLANKS.find(character.front()) != std::string_view::npos
                                      : StringQuarnUtility::IsBlank(character);
}

/// A stray piece of a longer character must not pass for that character.
bool IsOneOf(std::string_view character, std::string_view set) {
    const size_t found = IsContinuation(character.front()) ? std::string_view::npos : set.find(character);
    // A lone first byte of the full-width comma is also found in the set, but the byte behind that
    // match continues the character, so it is refused. When nothing was found, this sum wraps
    // round and goes unused.
    const size_t behind = found + character.size();
    return found != std::string_view::npos && (behind == set.size() || !IsContinuation(set[behind]));
}

} // namespace

// Past the end the result is empty; before it, it has at least one byte, so the scanning loops
// move on even over broken UTF-8.
std::string_view FJsonDeserializer::CharacterAt(size_t index) const {
    if (index >= Json.size()) {
        return {};
    }
    size_t end = index + 1;
    while (!IsAscii(Json[index]) && end < Json.size() && IsContinuation(Json[end])) {
        ++end;
    }
    return Json.substr(index, end - index);
}

void FJsonDeserializer::Skip() {
    Index += CharacterAt(Index).size();
}

bool FJsonDeserializer::TrySkip(char expected) {
    const bool isNext = !IsAtEnd() && Peek() == expected;
    Index += isNext ? 1 : 0;
    return isNext;
}

std::string_view FJsonDeserializer::ReadToEnd() {
    // `substr` throws for a start past the end, which `Index` may be, so the former position is
    // clamped and gives an empty view.
    return Json.substr(std::min(std::exchange(Index, Json.size()), Json.size()));
}

std::string_view FJsonDeserializer::ReadUntil(std::string_view breaks) {
    Index = std::min(Index, Json.size());
    const size_t start = Index;
    while (!IsAtEnd() && !IsOneOf(CharacterAt(Index), breaks)) {
        Skip();
    }
    return Json.substr(start, Index - start);
}

std::string FJsonDeserializer::NextWord(std::string_view breaks, bool isEnum) {
    std::string word;
    bool isInQuotes = false;
    for (; !IsAtEnd(); Skip()) {
        const std::string_view character = CharacterAt(Index);
        // Quotes may open in mid-word: `a"b c"d` gives `ab cd`.
        if (!isInQuotes && (IsWhiteSpace(character) || IsOneOf(character, breaks))) {
            break;
        }
        if (character == "\"" || character == "'") {
            isInQuotes = !isInQuotes;
        } else if (TrySkip('\\')) {
            if (IsAtEnd()) {
                throw IndexError("the text ends with a backslash");
            }
            // `Index` is now on the escaped character and the loop's `Skip` steps over it, so it
            // is not tested as a quote or break: `"a\"b"` gives `a"b`.
            word += CharacterAt(Index);
        } else {
            word += isEnum && character == "|" ? "," : character;
        }
    }
    return word;
}

FJsonDeserializer::EToken FJsonDeserializer::NextToken() {
    while (!IsAtEnd() && IsWhiteSpace(CharacterAt(Index))) {
        Skip();
    }
    const std::string_view character = CharacterAt(Index);
    if (character == "," || character == ":" || character == FULL_WIDTH_COMMA) {
        Skip();
        return EToken::Skip;
    }
    if (TrySkip('[')) {
        return EToken::ArrOpen;
    }
    if (TrySkip('{')) {
        return EToken::ObjOpen;
    }
    if (TrySkip(']') || TrySkip('}')) {
        return EToken::Close;
    }
    if (character == "/" && (CharacterAt(Index + 1) == "/" || CharacterAt(Index + 1) == "*")) {
        Index += 2;
        return EToken::Comment;
    }
    if (TrySkip('\\') && IsAtEnd()) {
        throw IndexError("the text ends with a backslash");
    }
    return EToken::Value;
}

std::string_view FJsonDeserializer::NextComment() {
    const size_t start = Index;
    for (; !IsAtEnd(); ++Index) {
        // The pair `\r\n` is tried before `\r`, so that both bytes go with the comment. The
        // terminator is consumed but not returned.
        for (const std::string_view terminator : {"\r\n", "\n", "\r", "*/"}) {
            if (Json.substr(Index).starts_with(terminator)) {
                const std::string_view comment = Json.substr(start, Index - start);
                Index += terminator.size();
                return comment;
            }
        }
    }
    return Json.substr(start);
}

// For `${Foo}{A:1}` the name is `Foo` and `Index` ends at 6, on the bracket of the value. A `$`
// with something other than a brace behind it is left unread, as part of an ordinary word.
const TypeInfo* FJsonDeserializer::NextOverridePolymorphicType() {
    if (Peek() != '$') {
        return nullptr;
    }
    if (Index + 1 == Json.size()) {
        throw IndexError("the text ends with a \"$\"");
    }
    if (Json[Index + 1] != '{') {
        return nullptr;
    }
    Index += 2;
    const std::string_view name = ReadUntil("}");
    Skip();
    return TypeAssistant::GetType(name, false, true);
}

} // namespace Quarn
