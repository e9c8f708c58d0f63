/*
 * Checks the small value types of the battle: fixed-point numbers, values by star, and the hit,
 * selector and template cells, each read from text, written back or passed through a binary
 * record. A number is stored as a count of ten-thousandths, and Raw builds one from that count so
 * that expectations are exact. ThroughRecord sends a value through the binary form, which lets one
 * test cover both formats.
 */
#include <limits>

#include <gtest/gtest.h>

#include "battle/core/BattleLevelDataValue.h"
#include "battle/core/BattleUtility.h"
#include "battle/core/DataTemplate.h"
#include "battle/hits/BattleHitData.h"
#include "battle/selection/BattleSelectorData.h"
#include "serialization/DataSerializer.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

using Quarn::FJson;
using Testing::ErrorText;
using Bytes = std::vector<uint8_t>;

constexpr BattleNumber Raw(int64_t value) {
    return BattleNumber::FromRaw(value);
}

template <class T>
T ThroughRecord(const T& value) {
    // Starts from default values, so a field that the record loses shows up as a difference later
    // on.
    T copy;
    DataSerializer::Deserialize(copy, DataSerializer::Serialize(value).Span());
    return copy;
}

TEST(BattleNumber, CutsTowardZero) {
    EXPECT_EQ(Raw(10001) * Raw(10001), Raw(10002));
    EXPECT_EQ(Raw(-15000).ToInt(), -1);
    // -2 / 3 is -6666.67 ten-thousandths; rounding down would give -6667, while cutting gives
    // -6666. In the same way -1.5 becomes -1.
    EXPECT_EQ(Raw(-20000) / 3, Raw(-6666));
    EXPECT_EQ(Raw(20000) / Raw(30000), Raw(6666));
    EXPECT_EQ(1 / Raw(8000), Raw(12500));
    EXPECT_EQ(Raw(15000) - 2, Raw(-5000));
}

TEST(BattleNumber, ScalesAFloatInItsOwnPrecision) {
    // Multiplied as a float, 0.7F lands on 7000. Widened to double first, it keeps its true value
    // of about 0.69999999 and is cut to 6999.
    EXPECT_EQ(BattleNumber(0.7F), Raw(7000));
    EXPECT_EQ(BattleNumber(static_cast<double>(0.7F)), Raw(6999));
    EXPECT_EQ(BattleNumber(0.017453292F), Raw(174));
}

TEST(BattleNumber, HasOneResultForEveryInput) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    // Division by zero gives 0 in each form of the operator instead of failing.
    EXPECT_EQ(Raw(5) / 0, 0);
    EXPECT_EQ(Raw(5) / Raw(0), 0);
    EXPECT_EQ(5 / Raw(0), 0);
    // Addition wraps round to the smallest value, while ToInt below stops at the limit of int32_t.
    EXPECT_EQ(Raw(MAX) + Raw(1), Raw(-MAX - 1));
    EXPECT_EQ(Raw(MAX).ToInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BattleNumber(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(BattleNumber, IsWrittenWithTheDecimalsItNeeds) {
    EXPECT_EQ(FJson::Serialize(std::vector{Raw(15000), Raw(-5), Raw(0), Raw(20000)}), "[1.5,-0.0005,0,2]");
    // An element that is no number, such as x, reads as 0 and does not spoil its neighbours.
    EXPECT_EQ(FJson::Deserialize<std::vector<BattleNumber>>("[1.5，x,-2]"),
              (std::vector{Raw(15000), Raw(0), Raw(-20000)}));
}

TEST(BattleUtility, ComparesByAnyOfTheOperatorsFlags) {
    using enum EBattleCompareOperator;
    EXPECT_TRUE(BattleUtility::Compare(5, Less | Equal, 5));
    EXPECT_TRUE(BattleUtility::Compare(4, Less | Equal, 5));
    EXPECT_FALSE(BattleUtility::Compare(6, Less | Equal, 5));
    EXPECT_TRUE(BattleUtility::Compare(6, Greater, 5));
    // With no flag set nothing matches, not even equal values.
    EXPECT_FALSE(BattleUtility::Compare(5, None, 5));
}

TEST(BattleLevelValue, PicksByStarAndReadsItsOwnText) {
    const struct {
        const char* Text;
        std::array<int32_t, 5> ByStar;
        // Stars 0 and 1 both take the first value, and stars past the end take the last:
        // "10/20/30" gives 30 for star 3 and for star 4. An empty piece in the middle counts as 0,
        // while one at the end is dropped.
        const char* Written;
    } cases[] = {{"10/20/30", {10, 10, 20, 30, 30}, "10/20/30"},
                 {"5/", {5, 5, 5, 5, 5}, "5"},
                 {"1//2", {1, 1, 0, 2, 2}, "1/0/2"},
                 {"", {0, 0, 0, 0, 0}, "0"}};
    for (const auto& [text, byStar, written] : cases) {
        const auto value = ThroughRecord(FJson::Deserialize<BattleLevelValue<int32_t>>(text));
        for (uint8_t star = 0; star < byStar.size(); ++star) {
            EXPECT_EQ(value.Get(star), byStar[star]) << text;
        }
        EXPECT_EQ(FJson::Serialize(value), written);
    }
}

TEST(BattleLevelValue, IsOneFieldOfMemoryImages) {
    // The exact bytes are compared, because a change of layout made in both reading and writing
    // would pass through ThroughRecord unnoticed.
    EXPECT_EQ(DataSerializer::Serialize(BattleLevelValue<uint8_t>()).ToArray(), (Bytes{9, 0, 0, 0, 2, 2, 0, 0, 0}));
    EXPECT_EQ(DataSerializer::Serialize(BattleLevelValue<int32_t>{1, 2}).ToArray(),
              (Bytes{16, 0, 0, 0, 2, 9, 0, 1, 0, 0, 0, 2, 2, 0, 0, 0}));
}

TEST(BattleLevelDataValue, ReadsWhatItWrites) {
    using Value = BattleLevelDataValue<BattleSelectorData>;
    const Value value = ThroughRecord(FJson::Deserialize<Value>("1#0#Alive#/2#0#Alive#Dist"));
    // There are two levels, so star 3 falls back to the second one, whose count is 2.
    EXPECT_EQ(value.Get(3).Count, 2);
    EXPECT_EQ(value.ToString(), "{1#0#Alive#/2#0#Alive#Dist}");
    // ToString puts braces around the text, and reading accepts it with or without them.
    EXPECT_EQ(FJson::Deserialize<Value>(value.ToString()).LevelValues, value.LevelValues);
}

TEST(DataTemplate, ReadsNamesAndAlwaysWritesEveryValue) {
    const auto value = FJson::Deserialize<DataTemplate<EBattleCompareOperator, int32_t>>("Less|Equal,0");
    // The flags are read by name but written as their number, and the trailing 0 is written
    // although it is the default.
    EXPECT_EQ(FJson::Serialize(value), "3,0");
    EXPECT_EQ(DataSerializer::Serialize(value).ToArray(), (Bytes{15, 0, 0, 0, 2, 1, 0, 3, 4, 4, 0, 0, 0, 0, 0}));
}

TEST(BattleHitData, KeepsAllEightPartsOfItsText) {
    const std::string text = "Magical#Crit, Resist#40#2001:2,2002#2003#MagicalAttack=15000#HpMax=-5#7";
    const auto hit = ThroughRecord(FJson::Deserialize<BattleHitData>(text));
    // A sid without a count, like 2002, stands for one.
    EXPECT_EQ(hit.TargetAddEffect, (std::vector<BattleSidCount>{{2001, 2}, {2002, 1}}));
    EXPECT_EQ(hit.ToString(), text);
    // An underscore is read like the equals sign but written as one. Missing parts come back as
    // their defaults.
    EXPECT_EQ(FJson::Deserialize<BattleHitData>("Heal##5###Hp_100").ToString(), "Heal#None#5###Hp=100#None=0#0");
}

TEST(BattleSelectorData, TakesOnlyThePiecesThatAHashCloses) {
    // The first three parts count when a '#' follows them, so "1#4" loses its 4, while the sort
    // key at the end needs none. Sort names and "or" are read in either case. Filters are written
    // without their parameters, so the written text is not a full copy of the selector.
    const std::pair<const char*, const char*> cases[] = {
        {"1#0#Alive,Enemy#Dist", "1#0#Alive,Enemy#Dist"},
        {"!2#3#!Self,Star[Greater,2],OR,Angle[60]#hp", "!2#3#!Self,Star,or,Angle#Hp"},
        {"1#4#Alive,Enemy", "1#4##"},
        {"1#4", "1#0##"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(ThroughRecord(FJson::Deserialize<BattleSelectorData>(text)).Serialize(), written);
    }
}

template <class T>
void ExpectRefusal(std::string_view text, std::string_view message) {
    // Looking for a part of the error leaves the text around it free to change.
    const std::string error = ErrorText([&] { FJson::Deserialize<T>(text); });
    EXPECT_NE(error.find(message), std::string::npos) << error;
}

TEST(BattleCells, NameWhatTheyCannotRead) {
    // Property and filter names depend on case, unlike the sort key "hp" accepted above.
    ExpectRefusal<BattlePropNameValue>("hp=1", "not found Prop: hp");
    ExpectRefusal<BattleHitData>("Fire#All", "Fire\nFire#All");
    ExpectRefusal<BattleSelectorData>("1#0#alive#", "not found method: alive");
    ExpectRefusal<BattleSelectorData>("1#0#Alive[1]#", "Alive param mismatch");
    ExpectRefusal<BattleSelectorData>("1#0#Alive#Luck", "not found Sort propName: Luck");
}

} // namespace
} // namespace Battle
