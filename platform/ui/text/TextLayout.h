#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Box.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/Typeface.h"

namespace Platform {

/// How characters are set into lines.
struct TextFlow {
    static constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

    /// The size that an empty line has.
    float Size = 0;
    /// Lines break so as to stay within this width.
    float Width = UNBOUNDED;
    /// Where a line sits in the width of the longest: 0 left, 0.5 in the middle, 1 right.
    float Alignment = 0;
    float LineSpacing = 1;
    /// Multiplies every size, that of tags too.
    float Scale = 1;
};

struct PlacedCharacter {
    char32_t Code = 0;
    Glyph Shape;
    float Size = 0;
    std::optional<Pixel> Color;
    /// On the baseline, at the character's left.
    glm::vec2 Pen{0};

    float Advance() const { return Shape.Advance * Size; }
    bool IsBlank() const { return Code <= ' '; }
};

/// A text set into lines, with the origin at its top left corner and y pointing up. It has one entry for each
/// character, blanks and line feeds included. Lines break after blanks and hyphens and between Chinese characters; a
/// word that is longer than a line is cut.
class TextLayout {
public:
    /// A line's height, as a share of its largest font size. It is the same for every typeface, so that they mix.
    static constexpr float LINE_HEIGHT = 1.22F;

    TextLayout() = default;
    TextLayout(const Typeface& typeface, std::span<const StyledCharacter> characters, const TextFlow& flow);

    std::span<const PlacedCharacter> Characters() const { return mCharacters; }
    size_t LineCount() const { return mLines.size(); }
    glm::vec2 Size() const { return mSize; }

    /// The gap before the character at `index`, or after the last one: as high as its line, and without width.
    Box GapAt(size_t index) const;
    /// The index of the gap that is nearest to a point.
    size_t NearestGap(glm::vec2 point) const;

private:
    struct Line {
        size_t First = 0;
        size_t End = 0;
        float Left = 0;
        float Width = 0;
        float Top = 0;
        float Height = 0;
    };

    size_t FindLineEnd(size_t first, float width) const;
    float KerningBefore(size_t index, size_t firstOfLine) const;
    void AddLine(size_t first, size_t end, const TextFlow& flow);
    void AlignLines(float alignment);

    std::vector<PlacedCharacter> mCharacters;
    std::vector<Line> mLines;
    glm::vec2 mSize{0};
};

} // namespace Platform
