/*
 * Checks how a script pack turns into bytes and text and back, and what New then creates from it.
 * The fixture registers the sample types before each test, as the texts name types such as
 * Sample.Burn. Bad text raises an error, while an unknown type in the bytes is logged and leaves a
 * pack that creates nothing.
 */
#include "serialization/ScriptPack.h"

#include <gtest/gtest.h>

#include "serialization/DataSerializer.h"
#include "serialization/json/FJson.h"
#include "tests/serialization/SampleRecords.h"
#include "tests/support/ErrorText.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Sample::Burn;

class ScriptPackTest : public testing::Test {
protected:
    ScriptPackTest() { Sample::RegisterTypes(); }
};

TEST_F(ScriptPackTest, EveryNewScriptIsAFreshCopy) {
    const ScriptPack pack(Sample::MakeBurn());
    // If the pack handed out a shared object, this change would make the damage below 100 * 2 =
    // 200 instead of 5 * 2 = 10.
    pack.New<Burn>()->Power = 100;
    EXPECT_EQ(pack.New<Sample::Script>()->Damage(), 10);
}

TEST_F(ScriptPackTest, AnEmptyPackHasARecordAndAText) {
    EXPECT_EQ(Testing::ToHex(DataSerializer::Serialize(ScriptPack())), "09 00 00 00 02 02 00 00 00");
    EXPECT_EQ(FJson::Serialize(ScriptPack()), "null");
    EXPECT_EQ(FJson::Deserialize<ScriptPack>("null").New(), nullptr);
}

TEST_F(ScriptPackTest, AnUnknownTypeIsAWarningAndKeepsItsBytes) {
    const Testing::LogCapture log;
    ScriptPack pack;
    // 58 is the letter X, the type name in the warning, and the last byte, 07, is what the pack
    // keeps.
    DataSerializer::Deserialize(pack, Testing::FromHex("0B 00 00 00 02 04 00 02 58 02 07"));
    EXPECT_EQ(log.Lines(FDebug::ELevel::Warn), std::vector<std::string>{"not found type:X"});
    EXPECT_EQ(pack.Bytes, std::vector<uint8_t>{7});
    EXPECT_EQ(pack.New(), nullptr);
}

TEST_F(ScriptPackTest, TextNestsBracketsIgnoresCaseAndReadsBack) {
    // Power comes twice, in different case, and the later value, 2, wins. The label holds a colon
    // itself, so the first colon alone ends a field's name.
    const auto pack = FJson::Deserialize<ScriptPack>(
        "Sample.Burn[Power:1][power:2][Ticks:3,4][Waves:[[5],[6,7]]][Label:a: b][Then:Sample.Burn[Power:8]]");
    const std::string text = FJson::Serialize(pack);
    EXPECT_EQ(text,
              "Sample.Burn[Power:2][Ticks:[3,4]][Waves:[[5],[6,7]]][Label:a: b]"
              "[Then:Sample.Burn[Power:8][Ticks:[]][Waves:[]][Label:][Then:null]]");
    EXPECT_EQ(FJson::Deserialize<ScriptPack>(text), pack);
}

TEST_F(ScriptPackTest, TheSecondFormAlsoSplitsArrays) {
    // In the first text # parts the rows and a comma the numbers, so 1,2#3 reads as one row of 1
    // and 2 and one of 3.
    for (const char* text : {"Sample.Burn[Waves:1,2#3][Ticks:]", "Sample.Burn[Waves:[[1,2],[3]]]"}) {
        EXPECT_EQ(FJson::Deserialize<ScriptPackV2>(text).New<Burn>()->Waves,
                  (std::vector<std::vector<uint32_t>>{{1, 2}, {3}}));
    }
}

TEST_F(ScriptPackTest, BadTextFails) {
    // Sample.Item is registered but is no script, so it fails at the cast, whereas Sample.Missing
    // fails at the lookup.
    const std::pair<const char*, const char*> cases[] = {
        {"Sample.Missing", "Sample.Missing"},
        {"Sample.Item", "invalid cast from Sample.Item to Quarn.Reflected"},
        {"Sample.Burn [Power:1]", "Sample.Burn not found field:  Power"},
        {"Sample.Burn[Power]", "a group has no field name: Power"},
        {"Sample.Burn[Power:1", "a group is not closed: Power"},
        {"Sample.Burn[Power:x]", "Parse Value Error: System.Int32 x x"}};
    for (const auto& badText : cases) {
        EXPECT_EQ(Testing::ErrorText([&] { FJson::Deserialize<ScriptPack>(badText.first); }), badText.second);
    }
}

} // namespace
} // namespace Quarn
