#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace Platform {

/// One character of a text, with what the tags before it have made of it.
struct StyledCharacter {
    char32_t Code = 0;
    float Size = 0;
    /// Absent outside colour tags, where the text's own colour holds.
    std::optional<Pixel> Color;
};

/// Reads the tags of a text: `<#rrggbb>` or `<#rrggbbaa>` up to `</color>`, and `<size=n>` up to `</size>`. They nest,
/// one that is left open holds to the end, and whatever is not such a tag is ordinary text. `<lt>` stands for a `<`
/// that begins no tag.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float size);

/// What a text that reads tags shows as exactly these characters, in the style around it: for a player's name or
/// anything else that someone typed. A text that reads no tags takes them as they are.
std::string LiteralText(std::string_view text);

/// The characters of a text in which tags mean nothing.
std::vector<StyledCharacter> ParsePlainText(std::string_view text, float size);

} // namespace Platform
