/*
 * Checks the lenient JSON reader and writer together with SplitEx, mostly by comparing whole
 * texts. Records describe themselves through Fields(), while a type such as Range brings its own
 * Serialize and Deserialize. Options decide how much type information is written and how strict
 * reading is; the log uses a separate form with plain names. Type names inside a text are looked
 * up in the registry, so tests that use the Sample names register them first.
 */
#include "serialization/json/FJson.h"

#include <gtest/gtest.h>

#include "base/logging/FDebug.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "serialization/json/SplitEx.h"
#include "tests/serialization/SampleRecords.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Sample::EElement;
using Sample::Everything;
using Sample::Item;
using Testing::ErrorText;
using Ints = std::vector<int32_t>;
using Strings = std::vector<std::string>;

// Has one member for each reason to be left out: a null, a field marked as not serialized, and a
// map and a pointer that the plain form skips. Only "b" is marked with SerializeField, which
// matters for IsOnlySerializableFields.
struct Note {
    EElement A = EElement::Ice;
    std::string B = "x";
    std::optional<std::string> Missing;
    Ints D{1, 2};
    int32_t Hidden = 3;
    std::map<int32_t, int32_t> Map{{4, 5}};
    std::shared_ptr<Note> Parent;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"a", &Note::A},     Field{"b", &Note::B}.SerializeField(),     Field{"c", &Note::Missing},
            Field{"d", &Note::D},     Field{"e", &Note::Hidden}.NonSerialized(), Field{"f", &Note::Map},
            Field{"g", &Note::Parent}};
    }
};

/// Reads "3`4", and no more than that.
struct Range {
    int32_t From = 0;
    int32_t To = 0;

    std::string Serialize() const { return std::to_string(From) + "`" + std::to_string(To); }
    std::string ToString() const { return "range"; }

    void Deserialize(FJsonDeserializer& reader) {
        // Stops in front of the separator without taking it, so the list around it still sees its
        // comma or bracket. A single number stands for both ends: "3" becomes 3`3.
        From = SystemMethodExtensions::ToInt(reader.ReadUntil("`,];"));
        To = reader.TrySkip('`') ? SystemMethodExtensions::ToInt(reader.NextWord()) : From;
    }
};

struct Settings {
    static inline int32_t Volume = 0;

    static constexpr auto Fields() { return std::tuple{StaticField{"Volume", &Volume}}; }
};

TEST(FJson, OptionsShapeTheWrittenObject) {
    // Parent is set, so its absence from the text is due to the options and not to a null.
    const Note note{.Parent = std::make_shared<Note>()};
    EXPECT_EQ(FJson::Serialize(note), R"({"a":2,"b":"x","d":[1,2]})");
    EXPECT_EQ(FJson::Serialize(note, {.IsPretty = true}), "{\n\t\"a\":2,\"b\":\"x\",\"d\":[1,2]\n}");
    EXPECT_EQ(FJson::Serialize(note, {.IsDisableQuotationChar = true, .IsOnlySerializableFields = true}), "{b:x}");
    // The form for people writes the enum by name and drops the quotation marks.
    EXPECT_EQ(ToText(note), "{a:Ice,b:x,d:[1,2]}");
}

TEST(FJson, TheLogWritesValuesInTheFormForPeople) {
    // The writer is installed for the whole process, hence the reset to null at the end of the
    // calls.
    FJson::RegisterToLog();
    const Testing::LogCapture log;
    const Note* nowhere = nullptr;
    FDebug::Info(Note{});
    FDebug::Info(std::map<std::string, Ints>{{"a", {1}}});
    FDebug::Info(EElement::Fire);
    FDebug::Info(true);
    FDebug::Info(1.0F / 3);
    FDebug::Info(nowhere);
    FDebug::Info(std::optional<Note>());
    // Range is logged through ToString, although it also has a Serialize; null pointers and empty
    // optionals above come out as two quotation marks.
    FDebug::Info("{0} within {1}", Range{}, Ints{2, 3});
    FDebug::SetValueWriter(nullptr);

    EXPECT_EQ(log.Lines(), Strings({"{a:Ice,b:x,d:[1,2]}", "{a:[1]}", "Fire", "True", "0.33333", "\"\"", "\"\"",
                                    "range within [2,3]"}));
}

TEST(FJson, ScalarsHaveTheirOwnSpelling) {
    // A float is written with up to five decimals and a double with eight, so neither is sure to
    // read back exactly.
    EXPECT_EQ(FJson::Serialize(1.0F / 3), "0.33333");
    EXPECT_EQ(FJson::Serialize(1.0 / 3), "0.33333333");
    EXPECT_EQ(FJson::Serialize(true), "True");
    EXPECT_EQ(FJson::Serialize(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(FJson::Serialize(std::map<int32_t, AnyValue>{{1, {}}}), R"({1:""})");
    EXPECT_EQ(FJson::Serialize(std::string("a\r\n\"\\")), R"("a\n\"\")");
    EXPECT_EQ(FJson::Deserialize<Strings>(R"(["a\n\""])"), Strings{"an\""});
}

TEST(FJson, ArraysAreLenientAboutBracketsAndSeparators) {
    // Full-width commas, colons and the wide space separate items too, and any closing bracket
    // ends the list. A comma before a closing bracket adds nothing, but one at the very end of the
    // text adds a zero: "[1," gives 1, 0.
    const std::pair<const char*, Ints> cases[] = {
        {"[1,2,]", {1, 2}}, {"1，2:3\u30004", {1, 2, 3, 4}}, {"[]", {}}, {" ", {}}, {"[1}", {1}}, {"[1,", {1, 0}},
        {"[1", {1}},        {"[/*a*/1,//b\r\n'2']", {1, 2}}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FJson::Deserialize<Ints>(text), expected) << text;
    }
}

TEST(FJson, WordsBecomeScalars) {
    // Zero, "false" in any case and an empty value are false. Other words are true, even "no".
    for (const char* text : {"0", "false", "FALSE", "''"}) {
        EXPECT_FALSE(FJson::Deserialize<bool>(text)) << text;
    }
    for (const char* text : {"1", "t", "True", "no"}) {
        EXPECT_TRUE(FJson::Deserialize<bool>(text)) << text;
    }
    EXPECT_EQ(FJson::Deserialize<EElement>("2"), EElement::Ice);
    // Names are joined by bitwise or, here 1 | 2. They are matched with their case, so "fire"
    // fails below.
    EXPECT_EQ(FJson::Deserialize<EElement>("Fire|Ice"), EElement{3});
    // A string at the top level is the text as it stands, with its quotes. Quotes are removed from
    // strings inside a list or an object.
    EXPECT_EQ(FJson::Deserialize<std::string>("'as it is'"), "'as it is'");
    EXPECT_EQ(ErrorText([] { FJson::Deserialize<std::vector<uint8_t>>("[256]"); }),
              "Parse Value Error: System.Byte ] 256");
    EXPECT_THROW(FJson::Deserialize<EElement>("fire"), FormatError);
}

TEST(FJson, UnknownMembersAreDroppedUnlessStrict) {
    // The unknown member holds nested brackets, which must be skipped as a whole for Name to be
    // found behind it.
    const char* text = R"({Sid:1, extra:{a:[2]}, 'Name':"a b"})";
    const auto item = FJson::Deserialize<Item>(text);
    EXPECT_EQ(item.Sid, 1U);
    EXPECT_EQ(item.Name, "a b");
    EXPECT_EQ(ErrorText([&] { FJson::Deserialize<Item>(text, {.IsStrictMatchJsonField = true}); }),
              "not found field: extra\nSample.Item");
    // The field is static, so the value is stored although the returned object is dropped.
    FJson::Deserialize<Settings>("{Volume:7}");
    EXPECT_EQ(Settings::Volume, 7);
}

TEST(FJson, UntypedValuesTakeTheNarrowestForm) {
    const AnyValue value = FJson::Deserialize("{a:[1,1.5,x,'']}");
    const auto& items = value.Get<SlimDictionary<std::string, AnyValue>>()["a"].Get<std::vector<AnyValue>>();
    EXPECT_EQ(items.at(0).Get<int64_t>(), 1);
    EXPECT_EQ(items.at(1).Get<double>(), 1.5);
    EXPECT_EQ(items.at(2).Get<std::string>(), "x");
    // An empty pair of quotes gives an empty AnyValue, not an empty string.
    EXPECT_FALSE(items.at(3));
}

TEST(FJson, NamedTypesReadBack) {
    Sample::RegisterTypes();
    Everything all;
    all.Action = std::make_unique<Sample::Burn>(Sample::MakeBurn());
    all.Actions.push_back(std::make_unique<Sample::Burn>(Sample::MakeBurn()));
    all.Object = AnyValue::Of(Item{4});
    const std::string text = FJson::Serialize(all, {.IsPolymorphic = true});
    // The type name goes in front of the value. Without it a reader could not tell which class to
    // create for Action or Object.
    EXPECT_NE(text.find("Action:${Sample.Burn}{Power:5,"), std::string::npos) << text;
    const auto copy = FJson::Deserialize<Everything>(text);
    EXPECT_EQ(copy.Actions.at(0)->Damage(), 10);
    EXPECT_EQ(copy.Object.Get<Item>().Sid, 4U);
    // The name may also stand in front of the key, inside its quotes.
    EXPECT_EQ(FJson::Deserialize<Everything>("{'${Sample.Burn}Action':{Power:2}}").Action->Power, 2);
    // Item is registered but is no script, so a name from the text cannot put a wrong type into
    // the field.
    EXPECT_THROW(FJson::Deserialize<Everything>("{Action:${Sample.Item}{}}"), TypeError);
    EXPECT_EQ(FJson::Deserialize<Everything>("{Object:${Quarn.FVector2}1/2}").Object.Get<FVector2>(), FVector2(1, 2));
}

TEST(FJson, ACommentSticksToEveryLaterMemberButToOneItem) {
    Strings seen;
    const auto note = [&](std::string_view comment, AnyView key, AnyView) {
        seen.push_back(std::string(comment) + "@" + SystemMethodExtensions::ValueText(key));
    };
    FJson::Deserialize<Note>("//top\n{a:1,/*m*/b:y,d:[1,/*i*/2,3]}", {.CommentHandler = note});
    // The top comment comes with an empty key, and "a" has none. "m" is given for b and again for
    // d, while "i" is used for index 1 and not for index 2. The item comes before "m@d" because a
    // member is announced after its value is read.
    EXPECT_EQ(seen, (Strings{"top@", "m@b", "i@1", "m@d"}));
}

TEST(FJson, TheHookMayChooseAValuesType) {
    const auto hook = [](AnyValue&, const TypeInfo*& type, FJsonDeserializer&, std::string_view comment) {
        // The hook just swaps the type and leaves the reading to the caller. Untyped, the 2 would
        // have become an int64_t.
        type = TypeAssistant::GetType(comment);
    };
    const auto all = FJson::Deserialize<Everything>("{/*float*/Object:2}", {.ObjectFieldValueHook = hook});
    EXPECT_EQ(all.Object.Get<float>(), 2);
}

TEST(FJson, FillingATargetIsStrictAndKeepsTheRest) {
    Item item{1, 2, "a"};
    FJson::DeserializeToTarget("{Sid:5,Name:b}", item);
    EXPECT_EQ(FJson::Serialize(item), R"({"Sid":5,"Count":2,"Name":"b"})");
    EXPECT_EQ(ErrorText([&] { FJson::DeserializeToTarget("[1]", item); }), "json format error");
    // Unlike Deserialize, this rejects an unknown member without being asked to.
    EXPECT_EQ(ErrorText([&] { FJson::DeserializeToTarget("{X:1}", item); }), "not found field: X\nSample.Item");
}

TEST(FJson, TypesPlugInTheirOwnText) {
    // The empty quotes give a null pointer, not a Range of zeros, and are written back as such.
    EXPECT_EQ(FJson::Serialize(FJson::Deserialize<std::vector<std::shared_ptr<Range>>>("1`2,'',3")), R"([1`2,"",3`3])");
    EXPECT_EQ(FJson::Serialize(Range(), FJson::WriteOptions::DefaultLog), "range");
    EXPECT_THROW(FJson::Deserialize<std::vector<Range>>(";;"), FormatError);
    // Two vectors are read here: a slash or a comma parts the components, and a comma also parts
    // the vectors. Writing uses commas and rounds to four decimals.
    EXPECT_EQ(FJson::Serialize(FJson::Deserialize<std::vector<FVector2>>("[1.5/-2,3,0.123456]")), "[1.5,-2,3,0.1235]");
    EXPECT_EQ(FJson::Deserialize<FVector3>("1,2,3"), FVector3(1, 2, 3));
}

TEST(FJson, BrokenOrEndlessTextFails) {
    // The cases are a dangling escape, a cut type name, an open object, a repeated key, an unknown
    // type and one bracket too many. A hundred open brackets are still accepted below.
    const std::string texts[] = {"a\\", "[$", "{a:1", "{a:1,a:2}", "[${Missing}1]", std::string(101, '[')};
    for (const std::string& text : texts) {
        EXPECT_THROW(FJson::Deserialize(text), Error) << text;
    }
    EXPECT_NO_THROW(FJson::Deserialize(std::string(100, '[')));

    const auto loop = std::make_shared<Note>();
    loop->Parent = loop;
    EXPECT_THROW(FJson::Serialize(loop, {.IsPolymorphic = true}), FormatError);
    // The note owns itself through Parent, so without this reset it would never be freed.
    loop->Parent.reset();
}

TEST(SplitEx, EachLevelHasItsSeparator) {
    EXPECT_EQ(SplitEx<int32_t>("1,2,,3,"), (Ints{1, 2, 3}));
    EXPECT_EQ(SplitEx<std::string>("a\\,b, ,c"), (Strings{"a,b", " c"}));
    // The separators run from the innermost level outwards: comma, then '#', then '|'. The next
    // line asks for a fourth level, for which there is none.
    EXPECT_EQ(SplitEx<std::vector<Ints>>("1,2#3|4"), (std::vector<std::vector<Ints>>{{{1, 2}, {3}}, {{4}}}));
    EXPECT_THROW(SplitEx<std::vector<std::vector<Ints>>>("1"), IndexError);
    EXPECT_THROW(SplitEx<int32_t>("1\\"), IndexError);
}

} // namespace
} // namespace Quarn
