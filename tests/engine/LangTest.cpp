/*
 * Packs language files from text and reads them back through the static text table, which TearDown
 * empties between tests. Pack writes the text to a temporary file because Serialize takes a path.
 */
#include "engine/Lang.h"

#include <gtest/gtest.h>

#include "serialization/ByteStream.h"
#include "serialization/encoder/CRC32.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

class LangTest : public testing::Test {
protected:
    void TearDown() override { Lang::Reset(); }

    static ByteStream Pack(std::string_view text) {
        const Testing::TempDirectory folder;
        ByteStream file;
        Lang::Serialize(file, folder.Write("language.txt", text));
        return file;
    }
};

TEST_F(LangTest, LinesBecomeTexts) {
    // The byte order mark and carriage return are dropped, and the first equals sign splits the
    // line. Only the line's outer blanks are trimmed, so the key is "wide " and its text " text".
    Lang::Read(Pack("\xEF\xBB\xBFsum=1+1=2\r\n  ; note=none\nno sign\n\n wide = text \nrich=<$f00>a\\nb\nof={0}/{1}"));
    EXPECT_EQ(Lang::Get("sum"), "1+1=2");
    EXPECT_EQ(Lang::Get("wide "), " text");
    EXPECT_EQ(Lang::Get("rich"), "<#f00>a\nb");
    EXPECT_EQ(Lang::Get("of", 3, "ten"), "3/ten");
    EXPECT_FALSE(Lang::IsContains("; note"));
    EXPECT_FALSE(Lang::IsContains("wide"));
    EXPECT_EQ(Lang::Get("lost", 1), "not found[lost]");
    EXPECT_EQ(Lang::GetConcat("sum", "lost", "wide "), "1+1=2not found[lost] text");
}

TEST_F(LangTest, TheFileHoldsChecksumsAndTexts) {
    const ByteStream file = Pack("key=hi");
    ByteStream expected;
    // A key is stored only as its checksum, so the names themselves cannot be read back from a
    // packed file.
    expected.Push(CRC32::Encode("key"));
    expected.PushString("hi");
    EXPECT_EQ(ByteStream(file.Span()).ReadAndDecompression(), expected.ToArray());
    EXPECT_THROW(Lang::Read(file.Span().first(file.Length - 1)), Error);
}

TEST_F(LangTest, ARepeatedKeyEndsTheReading) {
    EXPECT_THROW(Lang::Read(Pack("a=1\na=2\nb=3")), ArgumentError);
    // Texts enter the table as they are read: the first line stays after the throw, and the third
    // is not reached.
    EXPECT_EQ(Lang::Get("a"), "1");
    EXPECT_FALSE(Lang::IsContains("b"));
}

} // namespace
} // namespace Quarn
