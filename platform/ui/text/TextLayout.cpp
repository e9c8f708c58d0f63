/*
 * Sets styled characters into lines and answers where the gaps between them are. The constructor
 * looks up the shapes, then alternates between finding a line's end and placing its characters
 * below the previous line. Alignment comes last, because it needs the width of the longest line.
 * Since y points up, the first line's top is 0 and later ones are negative at positive sizes.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>

namespace Platform {
namespace {

/// From a line's top to its baseline, chosen so that capitals stand in the middle of the line.
constexpr float ASCENT = 0.96F;
/// A text that is given exactly its own width must not break because of rounding.
constexpr float WIDTH_TOLERANCE = 0.01F;

bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

// The forbidden pairs are tested first and win over the rest. A space is among them, so a run of
// spaces stays at the end of its line.
bool MayBreakBetween(char32_t left, char32_t right) {
    constexpr std::u32string_view NEVER_FIRST = U" ,.!?:;)%，。、！？：；）》」』】”…";
    constexpr std::u32string_view NEVER_LAST = U"(（《「『【“";
    if (NEVER_FIRST.find(right) != std::u32string_view::npos || NEVER_LAST.find(left) != std::u32string_view::npos) {
        return false;
    }
    // A hyphen before a digit may be a minus sign or part of a range, so "-5" stays whole.
    const bool isHyphen = left == '-' && (right < '0' || right > '9');
    return left == ' ' || isHyphen || IsIdeographic(left) || IsIdeographic(right);
}

// A tab is as wide as a space; other control characters get an empty shape but keep their entry,
// so indices still match the input.
Glyph ShapeOf(const Typeface& typeface, char32_t code) {
    if (code == '\t') {
        return typeface.Find(' ');
    }
    return code < ' ' ? Glyph{} : typeface.Find(code);
}

} // namespace

TextLayout::TextLayout(const Typeface& typeface, std::span<const StyledCharacter> characters, const TextFlow& flow) {
    mCharacters.reserve(characters.size());
    for (const StyledCharacter& character : characters) {
        mCharacters.push_back(
            {character.Code, ShapeOf(typeface, character.Code), character.Size * flow.Scale, character.Color});
    }
    // This ends only because `FindLineEnd` takes at least one character for each line.
    for (size_t first = 0; first < mCharacters.size(); first = mLines.back().End) {
        AddLine(first, FindLineEnd(first, flow.Width), flow);
    }
    // An empty text, or one that ends in a line feed, gets a last line without characters: "a\n"
    // has the lines [0, 2) and [2, 2).
    if (mCharacters.empty() || mCharacters.back().Code == '\n') {
        AddLine(mCharacters.size(), mCharacters.size(), flow);
    }
    AlignLines(flow.Alignment);
}

size_t TextLayout::FindLineEnd(size_t first, float width) const {
    size_t lastBreak = first;
    float pen = 0;
    for (size_t index = first; index < mCharacters.size(); ++index) {
        const PlacedCharacter& character = mCharacters[index];
        if (character.Code == '\n') {
            return index + 1;
        }
        if (index > first && MayBreakBetween(mCharacters[index - 1].Code, character.Code)) {
            lastBreak = index;
        }
        pen += KerningBefore(index, first) + character.Advance();
        // Blanks may hang over the edge, and a line's first character is accepted however wide it
        // is. If four equally wide characters fit, "ab cd" overflows at index 4 and breaks at 3,
        // into "ab " and "cd". Without an earlier break the word is cut at `index`.
        if (pen > width + WIDTH_TOLERANCE && index > first && !character.IsBlank()) {
            return lastBreak > first ? lastBreak : index;
        }
    }
    return mCharacters.size();
}

float TextLayout::KerningBefore(size_t index, size_t firstOfLine) const {
    if (index == firstOfLine) {
        return 0;
    }
    return Typeface::Kerning(mCharacters[index - 1].Shape, mCharacters[index].Shape) * mCharacters[index].Size;
}

void TextLayout::AddLine(size_t first, size_t end, const TextFlow& flow) {
    float size = first == end ? flow.Size * flow.Scale : 0;
    for (size_t index = first; index < end; ++index) {
        size = std::max(size, mCharacters[index].Size);
    }

    Line line{.First = first, .End = end, .Height = size * LINE_HEIGHT};
    if (!mLines.empty()) {
        // Spacing stretches only the step from one line to the next. Two lines of size 20 are 24.4
        // high each; at a spacing of 1.5 the second top is at -36.6 and the text is 61 high.
        line.Top = mLines.back().Top - mLines.back().Height * flow.LineSpacing;
    }
    glm::vec2 pen{0, line.Top - size * ASCENT};
    for (size_t index = first; index < end; ++index) {
        PlacedCharacter& character = mCharacters[index];
        pen.x += KerningBefore(index, first);
        character.Pen = pen;
        pen.x += character.Advance();
        // Trailing blanks move the pen but do not count for the width, so they do not disturb the
        // alignment.
        if (!character.IsBlank()) {
            line.Width = pen.x;
        }
    }
    mSize = {std::max(mSize.x, line.Width), line.Height - line.Top};
    mLines.push_back(line);
}

void TextLayout::AlignLines(float alignment) {
    for (Line& line : mLines) {
        // Lines are aligned within the longest line, not within `TextFlow::Width`; placing the
        // text in its box is left to `TextBlock::OriginIn`.
        line.Left = (mSize.x - line.Width) * alignment;
        for (size_t index = line.First; index < line.End; ++index) {
            mCharacters[index].Pen.x += line.Left;
        }
    }
}

Box TextLayout::GapAt(size_t index) const {
    if (mLines.empty()) {
        return {};
    }
    // The search stops short of the last line, which thereby takes an index past the end of the
    // text.
    const Line& line = *std::find_if(mLines.begin(), mLines.end() - 1, [&](const Line& at) { return index < at.End; });
    float x = line.Left;
    if (index < line.End) {
        x = mCharacters[index].Pen.x;
    } else if (line.First < line.End) {
        // Only the last line gets here, so its last character is also the last of the text.
        x = mCharacters.back().Pen.x + mCharacters.back().Advance();
    }
    return {{x, line.Top - line.Height}, {x, line.Top}};
}

size_t TextLayout::NearestGap(glm::vec2 point) const {
    if (mLines.empty()) {
        return 0;
    }
    // Picks the first line whose bottom is below the point. Points above the text fall to the
    // first line, and points below it to the last.
    const auto line =
        std::find_if(mLines.begin(), mLines.end() - 1, [&](const Line& at) { return point.y > at.Top - at.Height; });
    for (size_t index = line->First; index < line->End; ++index) {
        // The middle of a character decides between the gap before it and the one after it.
        if (point.x < mCharacters[index].Pen.x + mCharacters[index].Advance() / 2) {
            return index;
        }
    }
    // The gap after a line's last character belongs to the next line.
    return line + 1 == mLines.end() ? line->End : line->End - 1;
}

} // namespace Platform
