/*
 * Pins the binary record format byte by byte and checks how reading copes with damaged input. A
 * record is an int32 length that counts its own four bytes, followed by fields of a key, a 16-bit
 * payload size and the payload. The helpers RecordOf and FieldOf build such frames without the
 * serializer, so tests can nest them or break them at will. Problems in one field go to the log or
 * to callbacks and reading goes on, whereas a broken outer frame throws.
 */
#include "serialization/DataSerializer.h"

#include <gtest/gtest.h>

#include "tests/serialization/SampleRecords.h"
#include "tests/support/ErrorText.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Sample::Everything;
using Sample::Item;
using Testing::ErrorText;
using Testing::FromHex;
using Testing::ToHex;

class DataSerializerTest : public testing::Test {
protected:
    DataSerializerTest() { Sample::RegisterTypes(); }

    Testing::LogCapture mLog;
};

// Shows one field under key 1 without a record around it. An empty result means that the field was
// left out. Key 1 appears as 02, since variable-length numbers keep their sign in the lowest bit.
template <class T>
std::string FieldHex(const T& value, EFieldForm form = EFieldForm::ByType) {
    ByteStream stream;
    DataSerializer(stream).Push(1, value, form);
    return ToHex(stream);
}

// The length includes itself, so a record without fields is 04 00 00 00.
std::vector<uint8_t> RecordOf(std::span<const uint8_t> fields) {
    ByteStream stream;
    stream.Push(static_cast<int32_t>(sizeof(int32_t) + fields.size()));
    stream.CopyFrom(fields);
    return stream.ToArray();
}

// The payload has to stay below 65536 bytes, because its size is cast to 16 bits.
std::vector<uint8_t> FieldOf(uint16_t key, std::span<const uint8_t> payload) {
    ByteStream stream;
    stream.PushVInt(key);
    stream.Push(static_cast<uint16_t>(payload.size()));
    stream.CopyFrom(payload);
    return stream.ToArray();
}

std::vector<uint8_t> RecordWithUnknownFields(int count) {
    ByteStream fields;
    for (int index = 0; index < count; ++index) {
        // This is key 63 (7E is 63 shifted left by one) with a payload of one zero byte.
        fields.CopyFrom(FromHex("7E 01 00 00"));
    }
    return RecordOf(fields);
}

TEST_F(DataSerializerTest, ZerosAreLeftOutUnlessAskedFor) {
    const Item item{5, 0, "ab"};
    // 0x11 is 17: four bytes of length, seven for the sid and six for the name. Count is zero and
    // missing; with the optimization off it adds the four bytes 04 01 00 00 and the length becomes
    // 0x15.
    EXPECT_EQ(ToHex(DataSerializer::Serialize(item)), "11 00 00 00 02 04 00 05 00 00 00 06 03 00 04 61 62");
    ByteStream stream;
    DataSerializer serializer(stream);
    serializer.IsDisableOptimize = true;
    serializer.PushData(item);
    EXPECT_EQ(ToHex(stream), "15 00 00 00 02 04 00 05 00 00 00 04 01 00 00 06 03 00 04 61 62");
}

TEST_F(DataSerializerTest, TheTypeOfAFieldChoosesItsForm) {
    EXPECT_EQ(FieldHex<int8_t>(-1), "02 01 00 03");
    // 255 shifted left by one is 510, which takes two groups of seven bits: FE, with the top bit
    // set to go on, and 03.
    EXPECT_EQ(FieldHex<uint8_t>(255), "02 02 00 FE 03");
    // An int64_t has a fixed width of eight bytes, unlike the small types above, and its zero is
    // left out while that of a bool is written.
    EXPECT_EQ(FieldHex<int64_t>(1), "02 08 00 01 00 00 00 00 00 00 00");
    EXPECT_EQ(FieldHex<int64_t>(0), "");
    EXPECT_EQ(FieldHex(false), "02 01 00 00");
    EXPECT_EQ(FieldHex(0, EFieldForm::Image), "02 04 00 00 00 00 00");
    EXPECT_EQ(FieldHex(FVector2(0, 1)), "02 08 00 00 00 00 00 00 00 80 3F");
    // As a record the vector takes 18 bytes: the length and two fields of seven bytes. The zero of
    // the first one is written too.
    EXPECT_EQ(FieldHex(FVector2(0, 1), EFieldForm::Record),
              "02 12 00 12 00 00 00 02 04 00 00 00 00 00 04 04 00 00 00 80 3F");
    // Elements of int32_t are packed as variable-length numbers, those of uint32_t take four bytes
    // each. The leading 02 is the count of one.
    EXPECT_EQ(FieldHex(std::vector<int32_t>{-1}), "02 02 00 02 03");
    EXPECT_EQ(FieldHex(std::vector<uint32_t>{1}), "02 05 00 02 01 00 00 00");
    EXPECT_EQ(FieldHex(std::vector<int32_t>()), "");
    // A missing list leaves a one-byte payload, whereas the empty list of numbers above leaves no
    // field. Changing either alters what a reader sees as absent.
    EXPECT_EQ(FieldHex(std::optional<std::vector<int32_t>>()), "02 01 00 00");
    EXPECT_EQ(FieldHex(std::vector<Item>()), "02 01 00 00");
    EXPECT_EQ(FieldHex(std::unique_ptr<Item>()), "");
    EXPECT_EQ(FieldHex(std::vector<std::unique_ptr<Sample::Script>>()), "");
    EXPECT_EQ(FieldHex(AnyValue::Of(5)), "02 0A 00 01 06 69 6E 74 01 05 00 00 00");
}

TEST_F(DataSerializerTest, EveryKindOfFieldReadsBack) {
    const auto pooled = DataSerializer::PoolSerialize(Sample::MakeEverything());
    Everything all;
    EXPECT_EQ(DataSerializer::Deserialize(all, pooled), pooled.Stream.Length);
    // Writing the copy again and comparing the bytes covers the fields that are not checked one by
    // one below.
    EXPECT_EQ(ToHex(DataSerializer::Serialize(all)), ToHex(pooled));
    EXPECT_EQ(all.Short, 65535);
    EXPECT_EQ(all.Names.at(2), "英雄");
    EXPECT_EQ(all.Grid.at(1).at(0).Value, 8);
    EXPECT_EQ(all.Shelves.at(0).at(0)->Sid, 17U);
    EXPECT_EQ(all.Actions.at(0)->Damage(), 10);
    EXPECT_EQ(all.Object.Get<std::vector<std::string>>().at(0), "e");
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(DataSerializerTest, ReadingKeepsAbsentFieldsMergesMapsAndAppendsToLists) {
    Everything target{.Tiny = 4, .Numbers = {1, 2}, .Log = {1}, .Prefs = {{"kept", 1}, {"set", 1}}};
    // An empty stream is accepted as nothing to read: it returns 0 and leaves the target alone,
    // unlike the cut frames in the tests further down.
    EXPECT_EQ(DataSerializer::Deserialize(target, ByteStream()), 0);
    const ByteStream bytes = DataSerializer::Serialize(Everything{.Numbers = {3}, .Log = {2}, .Prefs = {{"set", 2}}});
    DataSerializer::Deserialize(target, bytes.Span());
    // Tiny was zero in the source and thus not written, so the target keeps its 4. Numbers is
    // replaced, Log grows from 1 to 1, 2, and Prefs keeps "kept" while "set" becomes 2.
    EXPECT_EQ(target.Tiny, 4);
    EXPECT_EQ(target.Numbers, std::vector{3});
    EXPECT_EQ(target.Log, (std::vector{1U, 2U}));
    EXPECT_EQ(target.Prefs.Values(), (std::vector{1, 2}));
}

TEST_F(DataSerializerTest, BadFieldsAreReportedAndCannotHarmTheirNeighbours) {
    // An unknown key, a sid that is too short, a count, and an unknown key without a payload.
    const auto bytes = RecordOf(FromHex("12 03 00 01 02 03 02 01 00 FF 04 01 00 0E 14 00 00"));
    std::vector<std::string> reports;
    Item item;
    DataSerializer::Deserialize(item, bytes, {"bag", [&](const std::string& text) { reports.push_back(text); }});
    EXPECT_EQ(item.Sid, 0U);
    EXPECT_EQ(item.Count, 7);
    // Only key 9 reaches the log. The exception for the sid goes to the callback instead, and the
    // key without a payload is not reported, as there was nothing to skip.
    EXPECT_EQ(mLog.Lines(), std::vector<std::string>{"deserialize position error 3, Sample.Item->9\nbag"});
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_TRUE(reports[0].starts_with("deserialize exception: Sample.Item[1] ") && reports[0].ends_with("\nbag"));
}

TEST_F(DataSerializerTest, AFieldOfTheWrongLengthCanBeReportedApartAndTellsWhetherAnyOfItWasRead) {
    // A sid of eight bytes where four belong, and an unknown key.
    const auto bytes = RecordOf(FromHex("02 08 00 05 00 00 00 06 00 00 00 12 01 00 00"));
    std::vector<std::pair<std::string, bool>> reports;
    Item item;
    DataSerializer::Deserialize(item, bytes, {"bag", {}, [&](const std::string& text, bool isUnread) {
                                                  reports.emplace_back(text, isUnread);
                                              }});
    // The sid is taken from the first four bytes and reading resumes at the end given by the size,
    // so the next key is still found. The flag is false here because part of the payload was read,
    // and true for the unknown key.
    EXPECT_EQ(item.Sid, 5U);
    EXPECT_TRUE(mLog.Lines().empty());
    EXPECT_EQ(reports,
              (std::vector<std::pair<std::string, bool>>{{"deserialize position error 8, Sample.Item->1\nbag", false},
                                                         {"deserialize position error 1, Sample.Item->9\nbag", true}}));
}

TEST_F(DataSerializerTest, The102ndBadFieldEndsItsRecordButNotTheOneAround) {
    Item item;
    EXPECT_NO_THROW(DataSerializer::Deserialize(item, RecordWithUnknownFields(101)));
    EXPECT_EQ(ErrorText([&] { DataSerializer::Deserialize(item, RecordWithUnknownFields(102)); }),
              "error count overflow");

    ByteStream fields;
    // Key 18 holds a record of its own, which gives up at its 102nd bad field. The field behind it
    // sets Tiny to 1, so the outer record went on.
    fields.CopyFrom(FieldOf(18, RecordWithUnknownFields(102)));
    fields.CopyFrom(FromHex("02 01 00 02"));
    Everything all;
    DataSerializer::Deserialize(all, RecordOf(fields));
    // The unknown fields do not count as errors in the log; the failed inner record does.
    EXPECT_EQ(mLog.Errors().size(), 1U);
    EXPECT_EQ(all.Tiny, 1);
}

TEST_F(DataSerializerTest, ABrokenFrameThrowsWhileBytesBehindAWholeRecordAreLeft) {
    // The last four are shorter than the length that begins them, which would otherwise read as no fields at all.
    for (const char* hex : {"04 00", "05 00 00 00", "FF FF FF FF", "08 00 00 00 02 04 00 00 00 00 00", "00 00 00 00",
                            "01 00 00 00 02", "02 00 00 00 02 04", "03 00 00 00 02 04 00 05 00 00 00"}) {
        Item item;
        EXPECT_THROW(DataSerializer::Deserialize(item, FromHex(hex)), FormatError) << hex;
    }

    // What follows a whole record is the caller's: a newer peer may send more, and a stream may hold more records.
    for (const char* behind : {"", "00", "03 00 00 00", "0B 00 00 00 04 01 00 06"}) {
        const auto bytes = FromHex(std::string("0B 00 00 00 02 04 00 05 00 00 00 ") + behind);
        Item item;
        // The result is the length of the first record, four bytes plus a field of seven, so a
        // caller can go on from there.
        EXPECT_EQ(DataSerializer::Deserialize(item, bytes), 11) << behind;
        EXPECT_EQ(item.Sid, 5U) << behind;
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(DataSerializerTest, NestingEndsAtAHundredLevels) {
    std::vector<uint8_t> bytes = RecordOf({});
    // Builds from the innermost record outwards. Each level adds seven bytes, so the whole stays
    // near 3500 and fits the 16-bit size.
    for (int level = 1; level < 500; ++level) {
        bytes = RecordOf(FieldOf(21, bytes));
    }
    Everything all;
    // Reading reports the depth and does not throw, but what it built is still too deep to be
    // written again.
    DataSerializer::Deserialize(all, bytes);
    EXPECT_TRUE(mLog.Contains("nested more than 100 levels deep"));
    EXPECT_THROW(DataSerializer::Serialize(all), FormatError);
}

TEST_F(DataSerializerTest, WhatTheFormatCannotHoldFailsTheWrite) {
    // The length prefix of such a string takes three bytes, so 65532 characters fill the limit of
    // 65535 exactly and one more is too many.
    EXPECT_NO_THROW(FieldHex(std::string(65532, 'x')));
    EXPECT_THROW(FieldHex(std::string(65533, 'x')), ArgumentError);
    EXPECT_THROW(FieldHex(std::vector<Item>(6000)), ArgumentError);
    // A null pointer is left out as a field of its own, but inside a list it has no form and fails
    // the write.
    EXPECT_THROW(FieldHex(std::vector<std::unique_ptr<Item>>(1)), ArgumentError);
    EXPECT_THROW(FieldHex(std::vector<std::unique_ptr<Sample::Script>>(1)), ArgumentError);
}

TEST_F(DataSerializerTest, AScriptOfAWrongTypeIsReportedAndLeavesNoNullBehind) {
    // One name is unknown, the other belongs to a type that is no script. In both cases the
    // element is dropped.
    for (const char* name : {"Sample.Missing", "Sample.Item"}) {
        ByteStream payload;
        payload.PushLength(1);
        payload.Push(name);
        payload.CopyFrom(RecordOf({}));
        mLog.Clear();
        Everything all;
        DataSerializer::Deserialize(all, RecordOf(FieldOf(23, payload)));
        EXPECT_TRUE(mLog.Contains(name, FDebug::ELevel::Error));
        EXPECT_TRUE(all.Actions.empty());
    }
}

} // namespace
} // namespace Quarn
