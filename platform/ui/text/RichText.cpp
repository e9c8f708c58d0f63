/*
 * Turns UTF-8 text into characters that carry their own size and colour. `ParseRichText` walks the
 * code points and offers whatever stands between `<` and a nearby `>` to a `StyleStack`, whose
 * topmost entries style the characters that follow. A tag that is accepted leaves no character
 * behind, except `<lt>`, which leaves a `<`. `LiteralText` prepares a string so that this parser
 * gives its characters back unchanged.
 */
#include "platform/ui/text/RichText.h"

#include <algorithm>
#include <charconv>

#include "base/text/Utf8.h"

namespace Platform {
namespace {

// Counts the closing bracket, so at most 15 characters fit between the brackets. The limit keeps
// the search after a stray `<` short.
constexpr size_t LONGEST_TAG = 16;
/// Stands for a `<` that begins no tag.
constexpr std::string_view LESS_THAN = "lt";
constexpr uint32_t LARGEST_SIZE = 400;

// The whole string has to be a number: "", "-5", "12px" and values beyond 32 bits give nothing.
std::optional<uint32_t> ParseNumber(std::string_view digits, int base) {
    uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value, base);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

std::optional<Pixel> ParseColor(std::string_view digits) {
    const std::optional<uint32_t> value = ParseNumber(digits, 16);
    if (!value || (digits.size() != 6 && digits.size() != 8)) {
        return std::nullopt;
    }
    // Six digits are moved up to make room for an opaque alpha: `ff8000` becomes 0xFF8000FF.
    const uint32_t rgba = digits.size() == 6 ? (*value << 8 | 0xFF) : *value;
    return Pixel{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                 static_cast<uint8_t>(rgba)};
}

/// The tags that are open, above the text's own style.
class StyleStack {
public:
    explicit StyleStack(float size) : mSizes{size} {}

    StyledCharacter Style(char32_t code) const { return {code, mSizes.back(), mColors.back()}; }

    /// False when what stands between the brackets is no tag.
    bool Apply(std::string_view tag) {
        constexpr std::string_view SIZE = "size=";
        if (tag == "/color") {
            return Close(mColors);
        }
        if (tag == "/size") {
            return Close(mSizes);
        }
        if (tag.starts_with('#')) {
            return OpenColor(ParseColor(tag.substr(1)));
        }
        return tag.starts_with(SIZE) && OpenSize(ParseNumber(tag.substr(SIZE.size()), 10));
    }

private:
    template <class T>
    static bool Close(std::vector<T>& stack) {
        // The bottom entry is the text's own style and stays, so `back()` in `Style` is valid. A
        // closing tag with nothing open is still swallowed as a tag.
        if (stack.size() > 1) {
            stack.pop_back();
        }
        return true;
    }

    bool OpenColor(std::optional<Pixel> color) {
        if (color) {
            mColors.push_back(color);
        }
        return color.has_value();
    }

    bool OpenSize(std::optional<uint32_t> size) {
        if (size) {
            mSizes.push_back(static_cast<float>(std::min(*size, LARGEST_SIZE)));
        }
        return size.has_value();
    }

    // Sizes and colours have separate stacks, so tags of the two kinds may overlap without closing
    // in reverse order.
    std::vector<float> mSizes;
    std::vector<std::optional<Pixel>> mColors{std::nullopt};
};

} // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float size) {
    const std::u32string codes = Quarn::Utf8::ToUtf32(text);
    std::vector<StyledCharacter> characters;
    characters.reserve(codes.size());
    StyleStack styles(size);
    for (size_t index = 0; index < codes.size(); ++index) {
        if (codes[index] == '<') {
            const std::u32string_view rest = std::u32string_view(codes).substr(index + 1, LONGEST_TAG);
            const size_t length = rest.find('>');
            const std::string tag = Quarn::Utf8::FromUtf32(rest.substr(0, length));
            // `Apply` changes the stacks, so it must run only once a closing bracket has been
            // found.
            if (length != std::u32string_view::npos && (tag == LESS_THAN || styles.Apply(tag))) {
                if (tag == LESS_THAN) {
                    characters.push_back(styles.Style('<'));
                }
                // This lands on the `>`, and the loop's own increment steps past it: for `<lt>` at
                // 0, `length` is 2 and the index goes to 3, then 4.
                index += length + 1;
                continue;
            }
        }
        characters.push_back(styles.Style(codes[index]));
    }
    return characters;
}

std::string LiteralText(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    // Going byte by byte is enough, since in UTF-8 the byte of `<` never occurs inside a longer
    // sequence. `a<b` becomes `a<lt>b`.
    for (const char byte : text) {
        if (byte == '<') {
            literal.append("<").append(LESS_THAN).append(">");
        } else {
            literal += byte;
        }
    }
    return literal;
}

std::vector<StyledCharacter> ParsePlainText(std::string_view text, float size) {
    std::vector<StyledCharacter> characters;
    for (const char32_t code : Quarn::Utf8::ToUtf32(text)) {
        characters.push_back({code, size});
    }
    return characters;
}

} // namespace Platform
