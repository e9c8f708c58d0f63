/*
 * Checks the way from marked-up text to placed glyphs: parsing tags into styled characters,
 * breaking and aligning lines, finding a cursor gap, borrowing glyphs from other faces and keeping
 * them in a shared sheet. Set runs parser and layout in one go, and LinesOf turns the result back
 * into strings, so most cases compare plain text.
 */
#include <gtest/gtest.h>

#include "base/text/Utf8.h"
#include "platform/ui/text/GlyphCache.h"
#include "platform/ui/text/TextBlock.h"
#include "tests/support/TestFont.h"

namespace Platform {
namespace {

using Strings = std::vector<std::string>;
using Testing::TestFont;

constexpr float SIZE = 20;

TextLayout Set(std::string_view text, float width = TextFlow::UNBOUNDED, float alignment = 0) {
    return {TestFont()->Face(), ParseRichText(text, SIZE), {.Size = SIZE, .Width = width, .Alignment = alignment}};
}

Strings LinesOf(const TextLayout& layout) {
    Strings lines;
    // Must differ from the first character's baseline, so that this character opens a line.
    // Otherwise back() would be called on an empty list.
    float baseline = 1;
    for (const PlacedCharacter& character : layout.Characters()) {
        if (std::exchange(baseline, character.Pen.y) != character.Pen.y) {
            lines.emplace_back();
        }
        lines.back() += Quarn::Utf8::FromUtf32({&character.Code, 1});
    }
    return lines;
}

TEST(RichText, TagsNestAndOpenOnesHoldToTheEnd) {
    // Each closing tag ends the innermost open one of its kind: after c the color returns to red
    // while the size stays 30. The blue is never closed and lasts to the end.
    const auto characters = ParseRichText("a<#ff0000>b<size=30><#00ff0080>c</color>d</size></color>e<#0000ff>f", SIZE);
    const Pixel red{255, 0, 0, 255};
    const std::vector<std::pair<std::optional<Pixel>, float>> expected{
        {{}, SIZE}, {red, SIZE}, {Pixel{0, 255, 0, 128}, 30}, {red, 30}, {{}, SIZE}, {Pixel{0, 0, 255, 255}, SIZE}};
    ASSERT_EQ(characters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(characters[i].Code, U'a' + i);
        EXPECT_EQ(std::pair(characters[i].Color, characters[i].Size), expected[i]) << i;
    }
}

TEST(RichText, WhatIsNoTagStaysText) {
    for (const std::string text : {"1 < 2 > 0", "<#ff00>", "<#gg0000>", "<size=-3>", "<size=>", "<b>", "<#ff0000"}) {
        EXPECT_EQ(LinesOf(Set(text)), Strings{text});
    }
    // Closing tags with nothing to close vanish, and a byte that is not valid UTF-8 becomes the
    // replacement character.
    EXPECT_EQ(LinesOf(Set("</color></size>a\xFF")), Strings{"a\uFFFD"});
}

TEST(RichText, ALiteralTextShowsItsCharactersInTheStyleAroundIt) {
    for (const std::string text : {"<size=200>X", "<#00000000>Bob", "a</color></size>", "<lt>", "<<b>>", "<"}) {
        std::u32string codes;
        // The mark after the literal shows that tags inside it, such as a closing color, did not
        // end the red around it.
        for (const StyledCharacter& character : ParseRichText("<#ff0000>" + LiteralText(text) + "!", SIZE)) {
            codes += character.Code;
            EXPECT_EQ(std::pair(character.Color, character.Size), std::pair(std::optional(Pixel{255, 0, 0, 255}), SIZE))
                << text;
        }
        EXPECT_EQ(Quarn::Utf8::FromUtf32(codes), text + "!");
    }
}

TEST(TextLayout, LinesBreakWhereAReaderExpects) {
    struct Case {
        std::string Text;
        // Its natural width becomes the limit for Text, which keeps the cases free of the font's
        // measurements. Blanks at a line's end may hang over: "one two " fits where "one two"
        // does.
        std::string JustFitting;
        Strings Lines;
    };
    const std::vector<Case> cases{
        {"one two three", "one two", {"one two ", "three"}},
        {"one two", "one two", {"one two"}},
        {"one\ntwo", "one two", {"one\n", "two"}},
        {"well-known", "well-kno", {"well-", "known"}},
        {"hit -250", "hit -25", {"hit ", "-250"}},
        {"mmmmmmm", "mmm", {"mmm", "mmm", "m"}},
        {"建议重新尝试", "建议重新", {"建议重新", "尝试"}},
        {"建议重新，尝试", "建议重新", {"建议重", "新，尝试"}},
        {"abc", "", {"a", "b", "c"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(LinesOf(Set(test.Text, Set(test.JustFitting).Size().x)), test.Lines);
    }
}

TEST(TextLayout, LinesAreAsHighAsTheirLargestSizeAndAlignWithoutTrailingBlanks) {
    const TextLayout layout = Set("wide line\n<size=40>i</size>   \n", TextFlow::UNBOUNDED, 1);
    // Three lines: the last line break opens an empty one, which is as high as the base size.
    EXPECT_NEAR(layout.Size().y, (SIZE + 40 + SIZE) * TextLayout::LINE_HEIGHT, 0.01);
    // Index 10 is the large i, after nine characters and a line break. Its right edge meets the
    // layout's, with the blanks behind it not counted.
    const PlacedCharacter& large = layout.Characters()[10];
    EXPECT_NEAR(large.Pen.x + large.Advance(), layout.Size().x, 0.01);
}

TEST(TextLayout, EveryGapIsFoundAgainAtItsPlace) {
    const TextLayout layout = Set("one two\n\nthree four 五六\n", 90);
    // There is one gap more than there are characters. Wrapped and empty lines are included, where
    // neighbouring gaps lie on different lines.
    for (size_t gap = 0; gap <= layout.Characters().size(); ++gap) {
        EXPECT_EQ(layout.NearestGap(layout.GapAt(gap).Center()), gap);
    }
}

TEST(Typeface, BorrowsMissingCharactersAndRefusesOtherFiles) {
    const Typeface& face = TestFont()->Face();
    EXPECT_EQ(face.Find('A').Face, &face);
    EXPECT_NE(face.Find(U'胜').Face, &face);
    EXPECT_NE(face.Find(U'胜').Index, 0U);
    EXPECT_THROW(Typeface(std::vector<uint8_t>(100, 7)), Quarn::FormatError);
    EXPECT_THROW(Typeface({}), Quarn::FormatError);
}

TEST(TextBlock, ShrinksToFitButNotBelowItsLeastSize) {
    TextBlock block;
    block.Set("A rather long label", {.Face = TestFont(), .Size = 30, .MinSize = 15, .Wraps = false});
    const float width = block.NaturalWidth();
    EXPECT_EQ(block.LayoutIn({width, 30}).Characters()[0].Size, 30);
    // The result must lie between about 0.66 and 0.70 of the natural width: it fits, yet is not
    // shrunk much further than needed.
    EXPECT_NEAR(block.LayoutIn({width * 0.7F, 30}).Size().x, width * 0.68F, width * 0.021F);
    EXPECT_EQ(block.LayoutIn({10, 30}).Characters()[0].Size, 15);
}

TEST(GlyphCache, AFullSheetStartsAfreshAndTextsFindTheirGlyphsAgain) {
    const TextLayout layout = Set("W");
    TextQuads quads;
    const Box before = quads.Get(layout, {}).front().Source;
    const Glyph glyph = layout.Characters()[0].Shape;
    // A new size needs a new glyph in the sheet, so the loop fills it until an empty area reports
    // that there is no room.
    for (float size = 300; !GlyphCache::Find(glyph, {size}).Area.IsEmpty();) {
        ++size;
    }

    GlyphCache::BeginFrame();
    // Asked for first, the large glyph takes its room in the fresh sheet, and the text's old area
    // must not be used again.
    EXPECT_FALSE(GlyphCache::Find(glyph, {600}).Area.IsEmpty());
    EXPECT_NE(quads.Get(layout, {}).front().Source.Min, before.Min);
}

} // namespace
} // namespace Platform
