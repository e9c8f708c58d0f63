/*
 * Checks ByteStream's wire format, its storage and its refusal of broken input. Pushing and
 * reading share one Position, so the tests rewind it or open a second stream over the same bytes
 * before they read back. The last tests cover streams whose storage is rented from a pool, where a
 * disposed block may be handed out again.
 */
#include "serialization/ByteStream.h"

#include <array>
#include <sstream>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "tests/serialization/SampleRecords.h"
#include "tests/support/ErrorText.h"
#include "tests/support/Hex.h"

namespace Quarn {
namespace {

using Testing::ErrorText;
using Testing::FromHex;
using Testing::ToHex;

// Compares the written bytes, then reads the value back. Nothing may remain, so a form that writes
// more than it reads fails too.
template <class T>
void ExpectForm(const T& value, std::string_view hex) {
    ByteStream stream;
    stream.Push(value);
    EXPECT_EQ(ToHex(stream), hex);
    stream.Position = 0;
    EXPECT_EQ(stream.Read<T>(), value);
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(ByteStream, VIntKeepsTheSignInBitZero) {
    // The first byte holds the sign in bit 0, six bits of the number and a continuation flag in
    // bit 7; later bytes hold seven bits each. 300 is 4 * 64 + 44, so 44 shifted left with the
    // flag gives D8, and 04 follows.
    const std::pair<int64_t, std::string_view> cases[] = {{0, "00"},
                                                          {1, "02"},
                                                          {-1, "03"},
                                                          {63, "7E"},
                                                          {-64, "81 01"},
                                                          {64, "80 01"},
                                                          {300, "D8 04"},
                                                          {-300, "D9 04"},
                                                          {65535, "FE FF 07"},
                                                          {INT32_MAX, "FE FF FF FF 0F"},
                                                          {INT32_MIN, "81 80 80 80 10"},
                                                          {1 - (int64_t{1} << 62), "FF FF FF FF FF FF FF FF 7F"}};
    for (const auto& [value, hex] : cases) {
        ByteStream stream;
        stream.PushVInt(value);
        EXPECT_EQ(ToHex(stream), hex);
        EXPECT_EQ(ByteStream(FromHex(hex)).ReadVInt(), value);
    }
    EXPECT_EQ(ByteStream(FromHex("01")).ReadVInt(), 0);
    // Nine bytes hold 6 + 8 * 7 = 62 bits, so this is the first number that does not fit.
    EXPECT_THROW(ByteStream().PushVInt(int64_t{1} << 62), ArgumentError);
}

TEST(ByteStream, StringsArraysAndMapsAreCounted) {
    ExpectForm(std::string("abc"), "06 61 62 63");
    ExpectForm(std::string(), "00");
    // The count is a VInt, so 04 means two elements; the elements keep their fixed width, low byte
    // first.
    ExpectForm(std::vector<int16_t>{1, -2}, "04 01 00 FE FF");
    ExpectForm(std::vector<std::vector<uint8_t>>{{}, {7}}, "04 00 02 07");
    ExpectForm(std::map<std::string, std::vector<std::string>>{{"a", {"b"}}}, "02 02 61 02 02 62");
    EXPECT_EQ(ByteStream(FromHex("04 61 FF")).ReadString(), "a\uFFFD");
    // Only one string is stored, so the second keeps the value passed in.
    EXPECT_EQ(ByteStream(FromHex("02 02 61")).ReadStrings({"x", "y"}), (std::vector<std::string>{"a", "y"}));
}

TEST(ByteStream, PaddingIsWrittenAsZerosAndBooleansAreReadAsZeroOrOne) {
    Sample::Bonus bonus;
    // Must come before the assignments: it leaves EE in the padding, which would show in the
    // output if the memory were copied as it is.
    std::memset(static_cast<void*>(&bonus), 0xEE, sizeof bonus);
    bonus.Element = Sample::EElement::Ice;
    bonus.Value = 5;
    ByteStream stream;
    stream.Push(bonus);
    EXPECT_EQ(ToHex(stream), "02 00 00 00 05 00 00 00");
    EXPECT_TRUE(ByteStream(FromHex("80")).Read<bool>());
}

TEST(ByteStream, GrowsByPowersOfTwoAndNeverShortens) {
    ByteStream lazy;
    EXPECT_FALSE(lazy.Equals(lazy));
    lazy.Push<uint8_t>(1);
    EXPECT_EQ(lazy.Capacity(), 16);
    EXPECT_EQ(ByteStream(17).Capacity(), 32);

    ByteStream stream(0);
    stream.Push<uint16_t>(0x0A01);
    EXPECT_EQ(stream.Capacity(), 2);
    EXPECT_EQ(stream.ToString(), "Position:2|Size:2|01 0a ");
    // Appends the stream to itself, which has to grow from 2 to 4 bytes without losing the source.
    // The push further down overwrites one byte and leaves the length at 4.
    stream.CopyFrom(stream);
    stream.Position = 1;
    stream.Push<uint8_t>(9);
    EXPECT_EQ(ToHex(stream), "01 09 01 0A");
}

TEST(ByteStream, WritesIntoCallersMemoryOnlyWhenAllowed) {
    std::array<uint8_t, 2> memory{1, 2};
    // Without a second argument the memory is only read: the first write goes to storage of the
    // stream's own.
    ByteStream reader(memory);
    reader.Push<uint8_t>(7);
    EXPECT_EQ(ToHex(reader), "07 02");
    EXPECT_EQ(memory[0], 1);

    ByteStream writer(memory, 0);
    writer.Push<uint8_t>(8);
    // Needs three bytes in all where the array has two, so the stream moves away and the array
    // keeps its old second byte.
    writer.Push<uint16_t>(9);
    EXPECT_EQ(ToHex(memory), "08 02");
    EXPECT_EQ(ToHex(writer), "08 09 00");
}

TEST(ByteStream, CopiesFromAFileStreamAndPadsWhatIsMissing) {
    std::istringstream file("abc");
    ByteStream stream;
    // Starts at offset 2 and asks for 3 bytes; only c is there, so two zeros follow. The next call
    // copies the whole file, although this one ran into its end.
    stream.CopyFrom(file, 2, 3);
    stream.CopyFrom(file);
    EXPECT_EQ(ToHex(stream), "63 00 00 61 62 63");
}

TEST(ByteStream, RefusesWhatTheRemainingBytesCannotHold) {
    EXPECT_THROW(ByteStream(FromHex("01 02 03")).Read<int32_t>(), FormatError);
    EXPECT_THROW(ByteStream(FromHex("80")).ReadVInt(), FormatError);
    EXPECT_THROW(ByteStream(FromHex("80 80 80 80 80 80 80 80 80 00")).ReadVInt(), FormatError);
    EXPECT_THROW(ByteStream(FromHex("03 61")).ReadString(), FormatError);
    // The count is 2^62 - 1. Times 8 it overflows 64 bits, and it still has to be refused.
    EXPECT_THROW(ByteStream(FromHex("FE FF FF FF FF FF FF FF 7F 00")).ReadArray<int64_t>(), FormatError);
    EXPECT_EQ(ErrorText([] { ByteStream(FromHex("04 00 00 00 00")).ReadArray<int32_t>(); }),
              "a count of 2 does not fit the 4 bytes that remain");
}

TEST(ByteStream, CompressionRoundTripsAndDemandsTheAnnouncedLength) {
    for (const int32_t size : {0, 100, 1 << 20}) {
        const std::vector<uint8_t> source(size, 42);
        ByteStream stream;
        stream.PushAndCompression(source);
        stream.Position = 0;
        EXPECT_EQ(stream.Read<int32_t>(), size);
        const auto blockSize = stream.Read<int32_t>();
        EXPECT_EQ(blockSize, stream.Remaining());

        ByteStream unpacked;
        // A byte in front shows that unpacking appends and leaves Position at the start of the new
        // data.
        unpacked.Push<uint8_t>(1);
        EXPECT_EQ(ByteStream(stream.Span()).ReadAndDecompression(unpacked), size);
        EXPECT_TRUE(std::ranges::equal(unpacked.RemainingSpan(), source));

        // The announced length must match exactly and stay within the maximum; size 0 also tries
        // -1.
        for (const int32_t wrongSize : {size - 1, size + 1, ByteStream::MAX_DECOMPRESSED_SIZE + 1}) {
            stream.Position = 0;
            stream.Push(wrongSize);
            EXPECT_THROW(ByteStream(stream.Span()).ReadAndDecompression(), FormatError) << wrongSize;
        }
    }
}

TEST(ByteStream, ObjectFormHasAPresenceByteAtEveryLevel) {
    const std::vector<std::optional<int32_t>> list{5, std::nullopt};
    const std::map<std::string, Sample::Item> items{{"a", {7}}};
    ByteStream stream;
    stream.PushObject({});
    stream.PushObject(AnyView::Of(list));
    // The first 00 is the empty object. Then 01 marks the list as present, 04 counts two elements,
    // 01 and four bytes are the 5, and 00 is the missing element.
    EXPECT_EQ(ToHex(stream), "00 01 04 01 05 00 00 00 00");
    stream.PushObject(AnyView::Of(items));

    stream.Position = 0;
    EXPECT_FALSE(stream.ReadObject(TypeOf<int32_t>()));
    EXPECT_EQ(stream.ReadObject(TypeOf<decltype(list)>()).Get<std::vector<std::optional<int32_t>>>(), list);
    EXPECT_EQ((stream.ReadObject(TypeOf<decltype(items)>()).Get<std::map<std::string, Sample::Item>>()["a"].Sid), 7U);
}

TEST(ByteStream, ObjectFormLeavesOtherTypesToTheCallback) {
    const uint64_t value = 9;
    EXPECT_EQ(ErrorText([&] { ByteStream().PushObject(AnyView::Of(value)); }), "unknow type: System.UInt64");
    ByteStream stream;
    stream.PushObject(AnyView::Of(value), [](ByteStream& to, AnyView any) { to.Push(any.Get<uint64_t>()); });
    EXPECT_EQ(ErrorText([&] { ByteStream(stream.Span()).ReadObject(TypeOf<uint64_t>()); }),
              "unknow type:System.UInt64");
    const auto read = [](ByteStream& from, AnyRef any) { from.Read(any.Get<uint64_t>()); };
    EXPECT_EQ(ByteStream(stream.Span()).ReadObject(TypeOf<uint64_t>(), read).Get<uint64_t>(), value);
}

TEST(ByteStream, PooledStorageSurvivesGrowthAndIsRentedAgain) {
    auto pooled = ByteStreamPoolAllocator::Create(3, true);
    EXPECT_EQ(pooled.Stream.Length, 3);
    pooled.Stream.PushString(std::string(100, 'x'));
    EXPECT_EQ(ByteStream(pooled.Span()).ReadString(), std::string(100, 'x'));
    // Kept only to compare addresses, since Dispose gives the block back. The string takes 102
    // bytes, and the block that holds it is the one a request for 128 gets next.
    const uint8_t* block = pooled.Span().data();
    pooled.Dispose();
    EXPECT_EQ(ByteStreamPoolAllocator::Create(128).Span().data(), block);
}

TEST(ByteStream, APooledStreamLendsItsRentedBlockCutToTheLength) {
    auto pooled = ByteStreamPoolAllocator::Create(3, true);
    pooled.Memory()[2] = 7;
    pooled.SetPosition(2);
    EXPECT_EQ(pooled.Stream.Read<uint8_t>(), 7);
    EXPECT_EQ(pooled.Position(), 3);
    pooled.Stream.PushString(std::string(100, 'x'));
    EXPECT_EQ(pooled.Memory().data(), pooled.Span().data()) << "the block that growth rented";
    // 3 bytes before the string, 2 for its length and 100 characters.
    EXPECT_EQ(pooled.Memory().size(), 105U);

    pooled.Stream.Length = pooled.Stream.Capacity() + 1;
    EXPECT_THROW(pooled.Memory(), IndexError);
    // Neither a stream without storage nor one with its own has a rented block to lend.
    for (const ByteStream& unrented : {ByteStream(), ByteStream(16)}) {
        pooled.SetByteStream(unrented);
        EXPECT_THROW(pooled.Memory(), TypeError);
    }
}

} // namespace
} // namespace Quarn
