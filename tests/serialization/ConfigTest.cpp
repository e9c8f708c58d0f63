/*
 * Drives the static config tables with streams built by hand, so that a test can pick flags,
 * duplicate keys and broken parts for itself. ItemEntry encodes one row, and Load frames rows into
 * tables and passes the finished stream to the loader. The tables are static and outlive a test,
 * which is why the fixture clears them in its destructor. The ConfigRow test needs no fixture, as
 * it reads cells of text straight into a record.
 */
#include "serialization/configuration/Config.h"

#include <gtest/gtest.h>

#include "serialization/DataSerializer.h"
#include "serialization/configuration/ConfigRow.h"
#include "tests/serialization/SampleRecords.h"
#include "tests/support/ErrorText.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Sample::Item;
using Items = Config<Item>;
using enum EValueFlags;

struct Entry {
    EValueFlags Flags;
    uint32_t Sid;
    std::vector<uint8_t> Bytes;
};

struct Table {
    std::string TypeName;
    std::vector<Entry> Entries;
};

/// A table type that is no record.
struct Motto {
    static inline int32_t ByteCount = 0;

    // Reads its own end position first, so the count covers just the entries behind it. The end is
    // returned because that is where the loader goes on with the next table.
    static int32_t DeserializeConfig(ByteStream stream) {
        const auto end = stream.Read<int32_t>();
        ByteCount = end - stream.Position;
        return end;
    }
};

Entry ItemEntry(uint32_t sid, int32_t count, EValueFlags flags = None) {
    ByteStream bytes = DataSerializer::Serialize(Item{sid, count});
    // CompressRawData has to match the bytes, so they are packed here. StoreRawData changes
    // nothing in the stream and is merely passed on.
    if (HasAny(flags, CompressRawData)) {
        ByteStream packed;
        packed.PushAndCompression(bytes);
        bytes = packed;
    }
    return {flags, sid, bytes.ToArray()};
}

// Overwrites a placeholder with the current length as an absolute end position, then moves back to
// the end. Without that last step the next Push would write over the data behind the placeholder.
void PatchEnd(ByteStream& stream, int32_t position) {
    stream.Position = position;
    stream.Push(stream.Length);
    stream.Position = stream.Length;
}

// Writes the end of the stream, then for each table its name, its end and its entries. Neither end
// is known until the content is written, so a zero holds the place for PatchEnd. Without tables
// the stream is four bytes that hold the number 4.
void Load(const std::vector<Table>& tables) {
    ByteStream stream;
    stream.Push(0);
    for (const Table& table : tables) {
        stream.Push(table.TypeName);
        const int32_t endPosition = stream.Position;
        stream.Push(0);
        for (const Entry& entry : table.Entries) {
            stream.Push(entry.Flags);
            stream.Push(entry.Sid);
            stream.Push(entry.Bytes);
        }
        PatchEnd(stream, endPosition);
    }
    PatchEnd(stream, 0);
    Config<>::DeserialzieAll(stream.Span());
}

class ConfigTest : public testing::Test {
protected:
    ConfigTest() { Sample::RegisterTypes(); }
    ~ConfigTest() override { Config<>::Clear(); }

    Testing::LogCapture mLog;
};

TEST_F(ConfigTest, ALoadReplacesTheTableAndKeepsTheStreamsOrder) {
    Load({{"Sample.Item", {ItemEntry(9, 90)}}});
    Load({{"Sample.Item", {ItemEntry(5, 1), ItemEntry(2, 20, CompressRawData), ItemEntry(5, 50), ItemEntry(3, 30)}}});
    // A stream without tables leaves the loaded ones as they are; a table is replaced when its own
    // name comes again.
    Load({});
    std::vector<std::pair<uint32_t, int32_t>> seen;
    for (const auto [sid, item] : Items::GetIterator()) {
        seen.emplace_back(sid, item.Count);
    }
    // Sid 5 comes twice: the later value 50 wins but stays in the first one's place, so the order
    // is 5, 2, 3 and the bottom key is 3.
    EXPECT_EQ(seen, (decltype(seen){{5, 50}, {2, 20}, {3, 30}}));
    EXPECT_EQ(Items::BottomKey(), 3U);
    EXPECT_EQ(Items::TryGetRef(2), &Items::Get(2));
    EXPECT_EQ(Items::TryGetRef(9), nullptr);
    EXPECT_EQ(Testing::ErrorText([] { Items::Get(9); }), "Item not found key: 9");
}

TEST_F(ConfigTest, OnlyStoredBytesCanBeCopiedAfterDecoding) {
    Load({{"Sample.Item",
           {ItemEntry(1, 7), ItemEntry(2, 7, StoreRawData), ItemEntry(3, 7, CompressRawData),
            ItemEntry(4, 7, StoreRawData | CompressRawData)}}});
    const auto copiedCounts = [] {
        std::vector<int32_t> counts;
        for (const uint32_t sid : {1, 2, 3, 4}) {
            Item copy;
            Items::Copy(sid, copy);
            counts.push_back(copy.Count);
        }
        return counts;
    };
    Item item;
    EXPECT_TRUE(Items::TryGet(3, item));
    EXPECT_EQ(item.Count, 7);
    // Copy decodes from the kept bytes. Entry 1 has no flag and kept none, so its copy stays at
    // the default 0. TryGet on entry 3 has not used up its compressed bytes.
    EXPECT_EQ(copiedCounts(), (std::vector{0, 7, 7, 7}));
    for (auto entries = Items::GetIterator(); entries.Next();) {
        entries.ValueRef().Count = 8;
    }
    // The walk decoded entry 3 for good, which gives up bytes that were merely compressed. Entries
    // 2 and 4 still copy 7 and not the 8 just written, because their copies come from the stored
    // bytes.
    EXPECT_EQ(copiedCounts(), (std::vector{0, 7, 0, 7}));
    EXPECT_FALSE(Items::TryGet(5, item));
    EXPECT_EQ(item.Count, 0);
}

TEST_F(ConfigTest, AWalkDecodesEveryEntryThatItReaches) {
    Load({{"Sample.Item", {ItemEntry(3, 7, CompressRawData)}}});
    // The empty body is the point: Next alone decodes the entry, with no value asked for.
    for (auto entries = Items::GetIterator(); entries.Next();) {
    }
    Item copy;
    Items::Copy(3, copy);
    EXPECT_EQ(copy.Count, 0);
}

TEST_F(ConfigTest, LoadingGoesOnBehindABadTableOrEntry) {
    Config<>::RegisterReader<Motto>("Test.Motto");
    Load({{"Sample.Missing", {ItemEntry(1, 1)}},
          {"int", {ItemEntry(1, 1)}},
          {"Test.Motto", {{None, 1, {}}}},
          {"Sample.Item", {{None, 1, Testing::FromHex("FF 00 00 00")}, ItemEntry(2, 20)}}});
    EXPECT_EQ(mLog.Errors().size(), 3U);
    EXPECT_TRUE(mLog.Contains("deserialize config error: Sample.Missing\n"));
    EXPECT_TRUE(mLog.Contains("not found [DeserializeConfig(ByteStream stream):int] method"));
    EXPECT_TRUE(mLog.Contains("deserialize config error: Item->1\n"));
    // The six bytes are one for the flags, four for the sid and one for the length of the empty
    // array.
    EXPECT_EQ(Motto::ByteCount, 6);
    EXPECT_EQ(Items::Get(2).Count, 20);
    // The failure of a broken entry is thrown at the first Get and not again at the second.
    EXPECT_THROW(Items::Get(1), FormatError);
    EXPECT_NO_THROW(Items::Get(1));
}

TEST_F(ConfigTest, AnEndOutsideTheStreamThrows) {
    // The first stream ends at 5 but has four bytes. In the second the table "X" claims to end at
    // 4, which lies before its own content at 10.
    for (const char* hex : {"05 00 00 00", "0A 00 00 00 02 58 04 00 00 00"}) {
        EXPECT_THROW(Config<>::DeserialzieAll(Testing::FromHex(hex)), FormatError) << hex;
    }
}

TEST(ConfigRow, CellsFillTheFieldsOfTheirNamesAndABadOneIsKnown) {
    Sample::Everything all{.Tiny = 3};
    // The blank cell leaves Tiny at 3, and "a b,c" splits at the comma but not at the space.
    // Numbers fails last, so the columns before it are already filled.
    const ConfigRow row({{"Tiny", " "}, {"Names", "a b,c"}, {"Image", "1/2"}, {"Numbers", "x"}});
    EXPECT_THROW(row.ReadFields(AnyRef::Of(all)), FormatError);
    EXPECT_EQ(row.LastColumn(), "Numbers");
    EXPECT_EQ(all.Tiny, 3);
    EXPECT_EQ(all.Names, (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(all.Image, FVector2(1, 2));
}

} // namespace
} // namespace Quarn
