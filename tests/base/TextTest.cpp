/*
 * Pins down number formatting, placeholder texts, text helpers and UTF-8 handling, largely through
 * tables of input and expected output. Two pieces of state outlast a call: the word for ten
 * thousand and the spare buffers of each thread. The test that changes the word resets it, and the
 * one about buffers runs in a thread of its own. Several helpers count 16-bit units although the
 * text is UTF-8, so characters beyond that range serve as edge cases.
 */
#include <cmath>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/text/StringQuarnUtility.h"
#include "base/text/TextFormat.h"
#include "base/text/Utf8.h"

namespace Quarn {
namespace {

using Strings = StringQuarnUtility;

// Halves round away from zero, so 0.5 gives 1 and -2.5 gives -3. A # drops a trailing zero where 0
// keeps it: 9.96 rounds to 10.0 and prints as 10. A value that rounds to zero loses its minus
// sign.
TEST(NumberFormat, FollowsPicturesAndLetterPatterns) {
    const struct {
        double Value;
        const char* Pattern;
        const char* Text;
    } cases[] = {
        {1.5, "0.####", "1.5"},    {100, "0.####", "100"},   {0.00005, "0.####", "0.0001"},
        {-0.00004, "0.####", "0"}, {1e-30, "0.#", "0"},      {9.96, "0.#", "10"},
        {0.196, "0.##", "0.2"},    {-2.5, "0", "-3"},        {0.5, "0", "1"},
        {0, "0.0#", "0.0"},        {7.25, "00.0s", "07.3s"}, {1e15, "#,##0", "1,000,000,000,000,000"},
        {0.15, "p0", "15%"},       {0, "p2", "0.00%"},       {1.0 / 3, "p2", "33.33%"},
        {0.125, "0.#%", "12.5%"},  {0.012, "f4", "0.0120"},  {-1234.5, "n", "-1,234.50"},
        {NAN, "0.#", "NaN"},       {0.1, "", "0.1"},
    };
    for (const auto& [value, pattern, text] : cases) {
        EXPECT_EQ(FormatNumber(value, pattern), text) << value << " as " << pattern;
    }
    // As a float this is slightly below 1.15. The result 1.2 shows that rounding starts from its
    // short decimal form, not from the exact binary value, which would give 1.1.
    EXPECT_EQ(FormatNumber(1.15F, "0.#"), "1.2");
    EXPECT_EQ(FormatNumber(0.1F, "0.########"), "0.1");
    // A byte is formatted as a number, not as a character.
    EXPECT_EQ(FormatNumber(uint8_t{10}, "x2"), "0a");
    EXPECT_EQ(FormatNumber(-7, "d3"), "-007");
    // Its magnitude does not fit into an int64_t, so simply negating it would overflow.
    EXPECT_EQ(FormatNumber(INT64_MIN, "0.#"), "-9223372036854775808");
    EXPECT_THROW(FormatNumber(1.5, "x2"), FormatError);
}

TEST(TextFormat, FillsNumberedPlaceholdersAndRejectsBrokenOnes) {
    EXPECT_EQ(FormatText("{1}：{0:0.#} {1}", 2.25F, "金"), "金：2.3 金");
    // Doubled braces stand for literal ones, and an optional prints the value it holds.
    EXPECT_EQ(FormatText("{{{0}:{1}}}", 7, std::optional<uint8_t>(3)), "{7:3}");
    for (const char* broken : {"{1}", "{}", "{0x}", "{0", "0}", "{", "{-1}"}) {
        EXPECT_THROW(FormatText(broken, 1), FormatError) << broken;
    }
}

// Configured texts never throw. Braces around one character are a placeholder, which vanishes when
// no argument belongs to it; this covers {}}, where the character is a brace itself. Anything else
// stays as written. An emoji takes two 16-bit units and so does not count as one character, while
// 金 does.
TEST(TextFormat, ConfiguredTextsKnowOnlyOneCharacterPlaceholders) {
    const std::pair<const char*, const char*> cases[] = {
        {"{0}{0}", "xx"}, {"a{1}b", "ab"},  {"a{?}{金}{}}b", "ab"}, {"a{0", "a{0"},
        {"{10}", "{10}"}, {"{{0}}", "{x}"}, {"{}", "{}"},           {"{😀}", "{😀}"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Strings::FormatConfigParams(text, "x"), expected) << text;
    }
    // The parts are -3, nothing for the null pointer, and 1.5.
    EXPECT_EQ(Strings::FormatConfigParams("{2}{1}{0}", 1.5F, nullptr, -3), "-31.5");
}

TEST(Text, BigNumbersCountInTenThousands) {
    // Shortening starts at 10000 and keeps at most one decimal: 99999 is 9.9999 and rounds to 10w.
    // Negative numbers are left as they are.
    const std::pair<int32_t, const char*> cases[] = {{9999, "9999"},  {-20000, "-20000"}, {10000, "1w"},
                                                     {15000, "1.5w"}, {123456, "12.3w"},  {99999, "10w"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Strings::FormatBigNumber(number), text);
    }
    Strings::SetWordTenThousand("万");
    EXPECT_EQ(Strings::FormatBigNumber(25000), "2.5万");
    // The word is shared, so later tests would otherwise see it changed.
    Strings::Reset();
}

TEST(Text, EachThreadKeepsTwoSmallBuffers) {
    // A new thread starts without spare buffers, so earlier tests can't influence the capacities
    // seen here.
    std::thread([] {
        // The first buffer is too large to keep, the next two fill both places, and 300 finds no
        // room.
        for (const size_t capacity : {361, 100, 200, 300}) {
            std::string buffer;
            buffer.reserve(capacity);
            buffer = "old";
            Strings::ReleaseStrBuf(std::move(buffer));
        }
        EXPECT_EQ(Strings::GetStrBuf(361).capacity(), 361U);
        // The kept buffers come back in the order 100, 200. They are not released again, so the
        // third request gets a new one of just 50. The old text must be gone.
        for (const size_t capacity : {100, 200, 50}) {
            const std::string buffer = Strings::GetStrBuf(50);
            EXPECT_EQ(buffer.capacity(), capacity);
            EXPECT_EQ(buffer, "");
        }
    }).join();
}

// A blank text gives no pieces at all, and the wide space U+3000 counts as blank. Otherwise pieces
// keep their spaces and may be empty.
TEST(Text, SplitKeepsEmptyPiecesOfATextThatIsNotBlank) {
    EXPECT_EQ(Strings::Split(',', "a,, b,"), (std::vector<std::string>{"a", "", " b", ""}));
    EXPECT_EQ(Strings::Split(',', "金"), std::vector<std::string>{"金"});
    EXPECT_TRUE(Strings::Split(',', " \t\u3000").empty());
}

TEST(Text, HashesAndIndexesCountSixteenBitUnits) {
    EXPECT_EQ(Strings::ToHash(""), 5381U);
    EXPECT_EQ(Strings::ToHash("abc"), 193415941U);
    // Each step multiplies by 33 and mixes in one unit, going from the last unit to the first: the
    // low half of the pair comes before the high half.
    EXPECT_EQ(Strings::ToHash("😀"), (((5381U * 33) ^ 0xDE00U) * 33) ^ 0xD83DU);
    // The last argument is an exclusive end, not a length. The units are 金 at 0, the emoji at 1
    // and 2, and a at 3.
    EXPECT_EQ(Strings::Substring("金😀ab", 1, 4), "😀a");
    EXPECT_THROW(Strings::Substring("金", 0, 2), IndexError);
    EXPECT_EQ(Strings::FirstCharUpper("élan vital"), "Élan vital");
    EXPECT_EQ(Strings::FirstCharUpper(""), "");
}

// The limit counts the kept units without the dots at either end; in the middle form fewer are
// kept. A limit of 2 would cut the emoji in half, so the whole emoji is dropped.
TEST(Text, AnEllipsisNeverCutsACharacter) {
    using enum Strings::EEllipsisPosition;
    EXPECT_EQ(Strings::OverflowEllipsis("0123456789", 10, End), "0123456789");
    EXPECT_EQ(Strings::OverflowEllipsis("0123456789", 8, End), "01234567...");
    EXPECT_EQ(Strings::OverflowEllipsis("0123456789", 8, Start), "...23456789");
    EXPECT_EQ(Strings::OverflowEllipsis("0123456789", 8, Middle), "01...89");
    EXPECT_EQ(Strings::OverflowEllipsis("金木水火", 3, Middle), "金...火");
    EXPECT_EQ(Strings::OverflowEllipsis("金😀火", 2, End), "金...");
}

TEST(Utf8, TheCheckerRejectsCutAndOverlongSequences) {
    // The sequence ED A0 80 encodes half of a surrogate pair. The checker lets it pass, whereas
    // ToUtf32 replaces it further below.
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"a\xC3\xA9", true},         {"金😀", true},          {"\xED\xA0\x80", true},
        {"a\xC3", false},     {"\xC0\x80", false},         {"\xE0\x80\x80", false}, {"\x80", false},
        {"\xE4\xB8!", false}, {"\xF4\x90\x80\x80", false},
    };
    for (const auto& [text, isValid] : cases) {
        EXPECT_EQ(Strings::UTF8Checker(Utf8::Bytes(text)), isValid) << text;
    }
    // The length of 2 cuts the three bytes of 金. A length beyond the given bytes is an error of
    // the caller and throws.
    EXPECT_FALSE(Strings::UTF8Checker(Utf8::Bytes("金"), 2));
    EXPECT_THROW(Strings::UTF8Checker(Utf8::Bytes("a"), 2), ArgumentError);
}

TEST(Utf8, InvalidBytesAreReplacedAlsoAtTheEnd) {
    // The cut sequence at the end gives one replacement for its two bytes.
    EXPECT_EQ(Utf8::ReplaceInvalid("a\xFF金\xE4\xB8"), "a\uFFFD金\uFFFD");
    EXPECT_EQ(Utf8::ToUtf32("\xED\xA0\x80!"), U"\uFFFD!");
}

TEST(Utf8, ControlsAndLineBreaksAreReplacedAndTheRestKept) {
    // The length must be given because the text contains a zero byte. The two-byte and three-byte
    // line breaks each become one replacement.
    EXPECT_EQ(Utf8::ReplaceControls(std::string("a\0b\n\r\tc\x7F\xC2\x85\xE2\x80\xA8\xFF", 14)),
              "a\uFFFDb\uFFFD\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::ReplaceControls("Ann 金😀 <size=9> ~\u00A0é"), "Ann 金😀 <size=9> ~\u00A0é");
}

TEST(Utf8, SpacesOfAnyScriptAreTrimmedButNotControlsOrWhatShowsNothing) {
    EXPECT_EQ(Utf8::TrimSpaces("\u3000\u00A0 Ann Lee\u2003\u202F"), "Ann Lee");
    // Trimming stops at the first character that is no space. A line separator, a tab and a
    // zero-width space all stop it, so they stay.
    EXPECT_EQ(Utf8::TrimSpaces("\u00A0\u2028Ann\u200B\t"), "\u2028Ann\u200B\t");
    EXPECT_EQ(Utf8::TrimSpaces("\u00A0 \u3000"), "");
}

} // namespace
} // namespace Quarn
