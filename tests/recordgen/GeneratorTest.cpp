/*
 * Tests the record generator from two sides. The first test checks that compiled generator output
 * reads and writes the same bytes as a record described by a field table. The text tests write a
 * small header to a temporary folder, run the generator on it and compare the returned text or the
 * error.
 */
#include <gtest/gtest.h>

#include "GeneratedRecord.h"
#include "base/reflection/TypeAssistant.h"
#include "tests/support/ErrorText.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

// Uses the keys of MarkedRecord's active marks, with 4 left out; a key changed in one must change
// in the other.
struct TabledRecord {
    uint32_t Sid = 7;
    std::string Name = "stew";
    std::vector<int32_t> Counts{1, -300};
    // Two default ingredients: 2 does not convert to an Ingredient, so it is taken as the count.
    std::vector<Ingredient> Parts{2};
    std::shared_ptr<IDataSerializable> Script = std::make_shared<Ingredient>();
    AnyValue Extra = AnyValue::Of<int32_t>(5);

    static constexpr auto Fields() {
        using T = TabledRecord;
        return std::tuple{Field{1, "Sid", &T::Sid},     Field{2, "Name", &T::Name},     Field{3, "Counts", &T::Counts},
                          Field{5, "Parts", &T::Parts}, Field{6, "Script", &T::Script}, Field{70, "Extra", &T::Extra}};
    }
};

TEST(RecordGenerator, GeneratedCodeReadsAndWritesTheBytesOfTheFieldTable) {
    TypeAssistant::Register<Ingredient, MarkedRecord>();
    TabledRecord tabled;
    tabled.Parts[1].Grams = 250;
    const ByteStream bytes = DataSerializer::Serialize(tabled);

    MarkedRecord generated;
    // Has no active mark, so it must not reach the bytes compared below.
    generated.Unstored = 1;
    DataSerializer::Deserialize(generated, bytes.Span());

    EXPECT_EQ(generated.Parts.at(1).Grams, 250);
    EXPECT_EQ(DataSerializer::Serialize(generated).ToArray(), bytes.ToArray());
}

class RecordGeneratorText : public testing::Test {
protected:
    std::string Generate(const std::string& source, bool isFastMode = false) const {
        return DataSerializeGenerateAttribute::GenerateCode(mDirectory.Write("R.h", source), isFastMode);
    }

    const std::string mFields =
        "struct R : Base {\n  DataSerializeGenerate(2);\n  void NoField();\n"
        "  DataSerializeGenerate(3, {}, \"$rWrap<$t>($)\");\n  int A = 0;\n";
    Testing::TempDirectory mDirectory;
};

TEST_F(RecordGeneratorText, ReplacesOnlyTheBodiesAndIsStableOnItsOwnOutput) {
    const std::string generated =
        Generate(mFields +
                 "  void SerializeDataFields(S& s) {}\n  void DeserializeDataField(K k, S& s) {\n    old;\n"
                 "  }\n};\n");
    EXPECT_EQ(generated, mFields +
                             "  void SerializeDataFields(S& s) {\n      serializer.Push(3, A);\n  }\n"
                             "  void DeserializeDataField(K k, S& s) {\n      switch (key) {\n"
                             "          case 3: serializer.Read(Wrap<int>(A)); break;\n      }\n  }\n};\n");
    EXPECT_EQ(Generate(generated), generated);
}

TEST_F(RecordGeneratorText, AnswersNothingForAFileWithoutRecords) {
    EXPECT_EQ(Generate("struct Plain {\n};\n"), "");
    // Fast mode gives up when the first type defined has no marks; a mere declaration, as in the
    // last case, does not count.
    EXPECT_EQ(Generate("struct Plain {\n};\n" + mFields, true), "");
    EXPECT_NE(Generate("struct Plain {\n};\n" + mFields), "");
    EXPECT_NE(Generate("class Declared;\n" + mFields, true), "");
}

TEST_F(RecordGeneratorText, RefusesAnUnclosedBodyAndAnUnreadableMark) {
    const std::string file = mDirectory.PathOf("R.h");
    // The first body runs to the end of the file. The second meets the closing braces of R and
    // Next, which must not be taken for its own.
    for (const char* rest : {"    old;\n", "    old;\n};\nstruct Next {\n  void F() {\n  }\n};\n"}) {
        EXPECT_EQ(Testing::ErrorText([&] { Generate(mFields + "  void SerializeDataFields(S& s) {\n" + rest); }),
                  file + ":6: the operation's body is never closed");
    }
    EXPECT_EQ(Testing::ErrorText([&] { Generate(mFields + "  DataSerializeGenerate(4, Data);\n"); }),
              file + ":6: cannot read the mark's arguments");
}

} // namespace
} // namespace Quarn
