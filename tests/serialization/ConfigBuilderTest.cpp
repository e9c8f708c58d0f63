/*
 * Builds config tables from tab-separated files in a temporary folder and checks what comes out.
 * The fixture registers the reader and the Recipe table before each test and captures the log, as
 * some mistakes are logged while others throw. Build produces the binary form, DeserialzieAll
 * loads it into the static Config tables, and the tests look at rows, order, messages or raw
 * bytes.
 */
#include "serialization/configuration/Config.h"

#include <gtest/gtest.h>

#include "serialization/configuration/builder/TabSeparatedReader.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Quarn::Configuration::Builder {
namespace {

struct Recipe {
    std::string Name;
    std::vector<int32_t> Amounts;
    // Stays at 5 for rows that have no cell for it.
    int32_t Minutes = 5;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Name", &Recipe::Name}, Field{2, "Amounts", &Recipe::Amounts},
                          Field{3, "Minutes", &Recipe::Minutes}};
    }
};

class ConfigBuilderTest : public testing::Test {
protected:
    ConfigBuilderTest() {
        TabSeparatedReader::Register();
        Config<Recipe>::Register("recipes", EValueFlags::None, "Test.Recipe");
    }

    ByteStream Build(const std::string& moduleName) const {
        // The order matters: a source in first hides one of the same name in second.
        const std::string roots[] = {mSources.PathOf("first"), mSources.PathOf("second")};
        ConfigBuilder::BuildData tables[] = {ConfigBuilder::BuildData::Create(TypeOf<Recipe>(), {moduleName})};
        return ConfigBuilder::BuildAll(roots, tables);
    }

    std::vector<uint32_t> BuildAndListSids(const std::string& moduleName) const {
        // Loading replaces the rows of the table, so each call lists only its own module.
        Config<>::DeserialzieAll(Build(moduleName).Span());
        std::vector<uint32_t> sids;
        for (const auto [sid, recipe] : Config<Recipe>::GetIterator()) {
            sids.push_back(sid);
        }
        return sids;
    }

    Testing::TempDirectory mSources;
    Testing::LogCapture mLog;
};

TEST_F(ConfigBuilderTest, TheLoaderReadsWhatARegisteredTableBuilds) {
    // The remark, the blank line and the column headed #Why are skipped, and so is the row with
    // sid 0. Row 9 is short, so its missing cells keep the defaults. The second row 4 is logged
    // and dropped, and the first stays as it was.
    mSources.Write("recipes.tsv",
                   "# A remark\nSid\tName\t#Why\tAmounts\tMinutes\r\n\n"
                   "4\tPea soup, thick\tcheap\t1,2,3\t40\r\n"
                   "0\tLeft out\n"
                   "9\tToast\n"
                   "4\tSecond soup\n");
    TypeLibrary library;
    library.Add(TypeOf<Recipe>(), "Test.Recipe");
    const TypeLibrary* libraries[] = {&library};
    Config<>::DeserialzieAll(ConfigBuilder::BuildAll({&mSources.Path(), 1}, libraries, "").Span());

    ASSERT_EQ(Config<Recipe>::Count(), 2);
    EXPECT_EQ(Config<Recipe>::Get(4).Name, "Pea soup, thick");
    EXPECT_EQ(Config<Recipe>::Get(4).Amounts, (std::vector{1, 2, 3}));
    EXPECT_EQ(Config<Recipe>::Get(4).Minutes, 40);
    EXPECT_EQ(Config<Recipe>::Get(9).Minutes, 5);
    EXPECT_EQ(mLog.Errors(), std::vector{"Recipe.4 found exists sid\n" + mSources.PathOf("recipes.tsv")});
}

TEST_F(ConfigBuilderTest, TablesFollowTheOrderOfTheirLibraries) {
    struct Tip {
        std::string Text;

        static constexpr auto Fields() { return std::tuple{Field{1, "Text", &Tip::Text}}; }
    };
    Config<Tip>::Register("tips", EValueFlags::None, "Test.Tip");
    TypeLibrary first;
    // Added without a name, this type yields no table.
    first.Add(TypeOf<int32_t>());
    first.Add(TypeOf<Tip>(), "Test.Tip");
    TypeLibrary second;
    second.Add(TypeOf<Recipe>(), "Test.Recipe");
    const TypeLibrary* libraries[] = {&first, &second};

    ByteStream stream = ConfigBuilder::BuildAll({}, libraries, "");
    stream.Position = sizeof(int32_t);
    std::vector<std::string> names;
    while (stream.Remaining() > 0) {
        names.push_back(stream.ReadString());
        // The number after a table's name is the absolute position where the next table starts.
        // Read moves Position first, then the assignment replaces it.
        stream.Position = stream.Read<int32_t>();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Test.Tip", "Test.Recipe"}));
}

TEST_F(ConfigBuilderTest, SourcesAreFoundByNameExtensionOrDirectory) {
    uint32_t sid = 0;
    for (const char* file :
         {"second/one.tsv", "first/both.tsv", "second/both.tsv", "first/all/b.tsv", "first/all/a.tsv",
          "first/all/deep/c.tsv", "first/all/~draft.tsv", "first/all/notes.txt", "first/~old.tsv"}) {
        // A file's sid is its place in the list, so the expected numbers tell which files were
        // found.
        mSources.Write(file, "Sid\n" + std::to_string(++sid));
    }
    // "all" takes a before b and then the subdirectory, which "all/!" leaves out. The ~ draft and
    // the .txt file give no rows and no error.
    const std::pair<const char*, std::vector<uint32_t>> cases[] = {
        {"one", {1}}, {"one.tsv", {1}}, {"both", {2}}, {"all", {5, 4, 6}}, {"all/!", {5, 4}}, {"all/notes.txt", {}}};
    for (const auto& [moduleName, sids] : cases) {
        EXPECT_EQ(BuildAndListSids(moduleName), sids) << moduleName;
    }
    EXPECT_TRUE(mLog.Errors().empty());

    // Even when asked for by name, a ~ file counts as not found, which is logged and leaves the
    // table empty.
    EXPECT_TRUE(BuildAndListSids("~old").empty());
    EXPECT_EQ(mLog.Errors(), std::vector<std::string>{"not found config : Test.Recipe | ~old"});
    // With no tables just the leading number is left, four bytes that hold 4.
    EXPECT_EQ(ConfigBuilder::BuildAll({}, {}).ToArray(), (std::vector<uint8_t>{4, 0, 0, 0}));
}

TEST_F(ConfigBuilderTest, ABadCellNamesItsFileRowAndColumn) {
    // Rows count from 1 with the heading included, so "soon" is in row 3. The last case has a cell
    // beyond the headings, so its column is given by number.
    const std::pair<const char*, const char*> cases[] = {{"Sid\tMinutes\n1\t2\n2\tsoon", "row 3, column Minutes: "},
                                                         {"Sid\tMinuets\n1\t2", "row 2, column Minuets: "},
                                                         {"Name\tSid\nTea\t1x", "row 2, column Sid: "},
                                                         {"Sid\n1\t2", "row 2, column 2: "}};
    for (const auto& [source, place] : cases) {
        const std::string file = mSources.Write("first/recipes.tsv", source);
        const std::string text = Testing::ErrorText([&] { Build("recipes"); });
        EXPECT_TRUE(text.starts_with("build [recipes] error\n" + file + "\n" + file + ": " + place)) << text;
    }
}

TEST_F(ConfigBuilderTest, LargeEntriesAreStoredCompressed) {
    // 2047 bytes stay plain here; 2048 bytes gain CompressRawData under StoreRawData but not under
    // DeserializedData.
    const struct {
        size_t Size;
        EValueFlags Table;
        EValueFlags Stored;
    } cases[] = {{2047, EValueFlags::None, EValueFlags::None},
                 {2048, EValueFlags::StoreRawData, EValueFlags::StoreRawData | EValueFlags::CompressRawData},
                 {2048, EValueFlags::DeserializedData, EValueFlags::DeserializedData}};
    for (const auto& [size, tableFlags, storedFlags] : cases) {
        const std::vector<uint8_t> value(size, 7);
        auto table = ConfigBuilder::BuildData::Create(TypeOf<Recipe>(), {"recipes", tableFlags});
        ByteStream entry;
        ASSERT_TRUE(ConfigBuilder::PushLine(entry, 3, value, table));

        entry.Position = 0;
        // An entry is its flags, the sid and a counted block; the flags tell whether that block
        // has to be unpacked.
        EXPECT_EQ(entry.Read<EValueFlags>(), storedFlags);
        EXPECT_EQ(entry.Read<uint32_t>(), 3U);
        const std::vector<uint8_t> stored = entry.ReadArray<uint8_t>();
        const bool isCompressed = HasAny(storedFlags, EValueFlags::CompressRawData);
        EXPECT_EQ(isCompressed ? ByteStream(stored).ReadAndDecompression() : stored, value);
    }
}

} // namespace
} // namespace Quarn::Configuration::Builder
