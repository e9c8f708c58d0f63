/*
 * Compares the checksums, MD5 and AES with fixed results, so that data written earlier keeps its
 * meaning. The checksums can be continued from an earlier result, and MD5 gives Base64 text whose
 * padding depends on the overload. The AES vector is static state shared by the tests, so the one
 * that sets it also sets it back.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"
#include "serialization/encoder/AES.h"
#include "serialization/encoder/CRC32.h"
#include "serialization/encoder/CRC64.h"
#include "serialization/encoder/MD5.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Checksums, MatchTheirCheckValuesAlsoPieceByPiece) {
    // This is the bitwise complement of the usual CRC-32 check value CBF43926: the final inversion
    // is not done. Hence empty input returns the starting value, and a result can be passed on as
    // the start of the next piece.
    EXPECT_EQ(CRC32::Encode("123456789"), 0x340BC6D9U);
    EXPECT_EQ(CRC32::Encode(""), 0xFFFFFFFFU);
    EXPECT_EQ(CRC32::Encode(Utf8::Bytes("币"), CRC32::Encode("金")), CRC32::Encode("金币"));
    EXPECT_EQ(CRC64::Encode("123456789"), 0x5ABBFBF1C1781E6CU);
    // The 64-bit sum also starts from 32 set bits. Started from 0, as below, it gives the check
    // value of CRC-64/ECMA-182.
    EXPECT_EQ(CRC64::Encode(""), 0xFFFFFFFFU);
    EXPECT_EQ(CRC64::Encode(Utf8::Bytes("123456789"), 0), 0x6C40DF5F0B497347U);
}

TEST(Digests, OnlyStreamsAndFilesKeepThePadding) {
    EXPECT_EQ(MD5::Encode("abc"), "kAFQmDzST7DWlj99KOF/cg");
    std::istringstream stream("-abc");
    // Skips the dash, which shows that hashing begins at the current position of the stream.
    stream.ignore();
    EXPECT_EQ(MD5::Encode(stream), "kAFQmDzST7DWlj99KOF/cg==");

    const Testing::TempDirectory directory;
    const std::string large(50000, 'x');
    EXPECT_EQ(MD5::EncodeFile(directory.Write("large", large)), *MD5::Encode(large) + "==");
    EXPECT_EQ(MD5::EncodeFile(directory.PathOf("missing")), std::nullopt);
    stream.clear(std::ios::failbit);
    EXPECT_THROW(MD5::Encode(stream), IOError);
}

TEST(Cipher, UsesThePaddedKeyAndTheVectorThatIsSet) {
    const Bytes expected{0x6D, 0x4F, 0xFC, 0x2E, 0xAE, 0x3F, 0xF3, 0x35,
                         0x5C, 0x8D, 0x7C, 0x4B, 0x27, 0xC8, 0x56, 0xDF};
    EXPECT_NE(AES::Encode("hello", "secret"), expected);
    AES::SetInitializationVector({1, 2, 3});
    EXPECT_EQ(AES::Encode("hello", "secret"), expected);
    AES::SetInitializationVector({});
}

TEST(Cipher, DecodesToTheTextFollowedByZeros) {
    const std::string key(32, 'k');
    for (const std::string text : {"", "金币", "0123456789abcdef"}) {
        Bytes expected(text.begin(), text.end());
        // The length goes up to the next multiple of 16, even when it is one already: 6 bytes
        // become 16, and 16 become 32. Callers of Decode get these zeros as well.
        expected.resize((text.size() / 16 + 1) * 16);
        EXPECT_EQ(AES::Decode(AES::Encode(text, key), key), expected);
    }
    EXPECT_THROW(AES::Encode("text", key + "k"), ArgumentError);
    EXPECT_THROW(AES::Decode(AES::Encode("text", key), "other"), FormatError);
    EXPECT_THROW(AES::Decode(Bytes(15), key), FormatError);
}

} // namespace
} // namespace Quarn
