/*
 * Checks lookup of types by name, access to members by name, enum text, lenient number parsing and
 * command-line binding, using a few small types declared here. Those types describe themselves
 * through a static Fields() tuple, or through NamesOf for the enum, and the code under test turns
 * that description into TypeInfo, FieldOrPropertyInfo or a command-line call. Registered names
 * live in state shared by the whole process, so the tests that register types use a fixture that
 * clears it after each of them. The other tests start from TypeOf or from an object in hand and
 * need no registration.
 */
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/reflection/CommandLineHelper.h"
#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/reflection/TypeAssistant.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

using Testing::ErrorText;

// Crit and Dodge are single bits, while All fills the whole byte. All is therefore more than the
// two named bits together, which make 3.
enum class EAllow : uint8_t { None = 0, Crit = 1, Dodge = 2, All = 255 };

// The argument only selects the overload by its type; its value is not used.
constexpr EnumTable NamesOf(EAllow) {
    using enum EAllow;
    return FlagNames<None, Crit, Dodge, All>();
}

struct Shape : Reflected {
    int32_t Corners = 0;

    // The 7 is the key that Key() reports. Square passes this tuple on, so Corners keeps its key
    // there.
    static constexpr auto Fields() { return std::tuple{Field{7, "Corners", &Shape::Corners}}; }
};

struct Counted {
    virtual ~Counted() = default;
    int32_t Uses = 0;
};

/// Its reflected base is not its first.
class Square : public Counted, public Shape {
public:
    // Reached through StaticField, so reading or writing it by name needs no object.
    static inline int32_t Made = 0;

    float Side() const { return mSide; }
    // Clamps to at least 1. A write of -3 by name must end as 1, which proves that reflection went
    // through this setter and did not store into mSide directly.
    void SetSide(float side) { mSide = std::max(side, 1.0F); }
    float Area() const { return mSide * mSide; }

    // Inherited entries have to be joined in by hand. Area is given a getter and no setter, which
    // makes it read-only by name.
    static constexpr auto Fields() {
        return std::tuple_cat(Shape::Fields(), std::tuple{Property{"Side", &Square::Side, &Square::SetSide},
                                                          Property{"Area", &Square::Area}, StaticField{"Made", &Made}});
    }

private:
    float mSide = 2;
};

// BuiltAt is left out of Fields(), so it can't be set by name and only reports what Build did.
struct Tool {
    int32_t Level = 1;
    bool IsQuiet = false;
    int32_t BuiltAt = 0;

    // Copies the level at the moment of the call, so BuiltAt shows whether an option took effect
    // before the command ran. Level starts at 1, so a BuiltAt of 0 means that Build has not run.
    void Build() { BuiltAt = Level; }

    // Level and Build carry a comment, IsQuiet and Secret do not, and the help text lists only the
    // commented ones. Secret is bound to the same function as Build, so running it by mistake
    // would show in BuiltAt.
    static constexpr auto Fields() {
        return std::tuple{Field{"Level", &Tool::Level}.Comment("effort"),
                          Field{"IsQuiet", &Tool::IsQuiet}.NonSerialized(),
                          Method{"Build", &Tool::Build}.Comment("builds"), Method{"Secret", &Tool::Build}};
    }
};

class TypeAssistantTest : public testing::Test {
protected:
    // Runs after the locals of the test body are gone and also after a failed expectation, so no
    // name leaks into the next test.
    ~TypeAssistantTest() override { TypeAssistant::Clear(); }
};

TEST_F(TypeAssistantTest, StoredNamesReadBack) {
    TypeAssistant::Register<Tool>();
    // Each pair is checked in both directions, type to name and name to type. Vectors are written
    // as a suffix that nests, so a vector of vectors of Tool ends in [][].
    const std::pair<const TypeInfo*, const char*> cases[] = {
        {&TypeOf<int32_t>(), "int"},
        {&TypeOf<uint32_t>(), "System.UInt32"},
        {&TypeOf<bool>(), "System.Boolean"},
        {&TypeOf<Tool>(), "Quarn.Tool"},
        {&TypeOf<std::vector<std::vector<Tool>>>(), "Quarn.Tool[][]"},
        {&TypeOf<std::map<std::string, std::vector<float>>>(), "dict[string,float[]]"}};
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(TypeAssistant::GetTypeName(*type), name);
        EXPECT_EQ(TypeAssistant::GetType(name), type) << name;
    }
    // A second spelling of a vector, accepted when searching although the names above use [].
    EXPECT_EQ(TypeAssistant::GetType("list[System.Int32]"), &TypeOf<std::vector<int32_t>>());
    // The flag that ignores case helps a registered name such as Quarn.Tool, but the short name
    // int still has to match exactly.
    EXPECT_EQ(TypeAssistant::GetType("Int", true), nullptr);
    EXPECT_EQ(TypeAssistant::GetType("quarn.tool"), nullptr);
    EXPECT_EQ(TypeAssistant::GetType("quarn.tool", true), &TypeOf<Tool>());
    // With the last flag set, a failed search throws, and the message is just the name that was
    // sought.
    EXPECT_EQ(ErrorText([] { TypeAssistant::GetType("No.Such", false, true); }), "No.Such");
}

// Walks through the order of a search: a custom finder type wins, then a result found earlier,
// then the libraries in the order in which they were added.
TEST_F(TypeAssistantTest, GivenNamesGoFirstAndFoundOnesAreKept) {
    TypeLibrary first;
    TypeLibrary second;
    first.Add(TypeOf<Tool>(), "Thing");
    second.Add(TypeOf<Shape>(), "Thing");
    // One library refuses a second type under a name it already holds, while two libraries may
    // share a name.
    EXPECT_THROW(second.Add(TypeOf<Tool>(), "Thing"), ArgumentError);
    TypeAssistant::AddAssemblies(std::array<const TypeLibrary*, 2>{&first, &second});
    EXPECT_EQ(TypeAssistant::GetType("Thing"), &TypeOf<Tool>());
    TypeAssistant::RemoveAssembly(first);
    // The library that supplied Tool is gone, yet the answer stays because the earlier search was
    // remembered.
    EXPECT_EQ(TypeAssistant::GetType("Thing"), &TypeOf<Tool>());
    TypeAssistant::RegisterCustomFinderType<float>("Thing");
    EXPECT_EQ(TypeAssistant::GetType("Thing"), &TypeOf<float>());
    TypeAssistant::UnregisterCustomFinderType("Thing");
    // Unregistering also drops the remembered Tool, so the search runs anew and reaches the
    // library that is left.
    EXPECT_EQ(TypeAssistant::GetType("Thing"), &TypeOf<Shape>());
    TypeAssistant::Clear();
    EXPECT_FALSE(TypeAssistant::New("Thing"));
}

// The four threads use the same 200 names, so a name is also registered again while others look it
// up. Repeating the same type under the same name must therefore not throw, as an exception
// leaving a thread would end the process. Destroying the array joins the threads before the
// fixture clears the registry.
TEST_F(TypeAssistantTest, ThreadsMayRegisterAndSearchAtOnce) {
    std::array<std::jthread, 4> threads;
    for (std::jthread& thread : threads) {
        thread = std::jthread([] {
            for (int index = 0; index < 200; ++index) {
                const std::string name = "Tool" + std::to_string(index);
                TypeAssistant::Register<Tool>(name);
                EXPECT_EQ(TypeAssistant::GetType(name), &TypeOf<Tool>());
            }
        });
    }
}

TEST_F(TypeAssistantTest, AnObjectMadeByNameShowsItsOwnMembers) {
    TypeAssistant::Register<Square>("Test.Square");
    // The object is a Square but is asked for as a Shape, which does not lie at its start. New has
    // to adjust the pointer; passing on the raw address would make the accesses below hit the
    // wrong bytes.
    const std::unique_ptr<Shape> shape = TypeAssistant::New<Shape>(*TypeAssistant::GetType("Test.Square"));
    // Of takes the type from the object itself, not from the static type Shape. Otherwise Side,
    // Area and Made could not be found below.
    const AnyRef object = AnyRef::Of(*shape);
    const TypeInfo& type = *object.Type;

    const FieldOrPropertyInfo corners(type, "corners", {.IgnoreCase = true});
    corners.SetValue(object, 4);
    EXPECT_EQ(shape->Corners, 4);
    EXPECT_EQ(corners.Key(), 7);
    EXPECT_EQ(corners.ToString(), "System.Int32 Corners");
    // Values are not converted: an int32_t member read as float throws.
    EXPECT_THROW(corners.GetValue<float>(object), TypeError);

    FieldOrPropertyInfo(type, "Side").SetValue(object, -3.0F);
    // The setter raised -3 to 1, so the area is 1. Storing -3 directly would have given 9.
    EXPECT_EQ(FieldOrPropertyInfo(type, "Area").GetValue<float>(object), 1);
    EXPECT_THROW(FieldOrPropertyInfo(type, "Area").SetValue(object, 1.0F), InvalidOperationError);

    // A static member is found only with the Static option, and the empty reference stands in for
    // the object. The same search without that option fails just below.
    FieldOrPropertyInfo(type, "Made", {.Static = true}).SetValue({}, 2);
    EXPECT_EQ(Square::Made, 2);
    EXPECT_EQ(ErrorText([&] { FieldOrPropertyInfo(type, "Made", {}, true); }),
              "not found field or property : Square.Made");
    // The tuple of Square starts with Corners, yet the listing ends with it, so inherited members
    // come after the type's own.
    EXPECT_EQ(FieldOrPropertyInfo::GetFieldOrPropertInfos(type).back().Name(), "Corners");
    // A Shape is not a Square, so the requested class has to be the made type or one of its bases.
    EXPECT_THROW(TypeAssistant::New<Square>(TypeOf<Shape>()), TypeError);
}

TEST_F(TypeAssistantTest, ArgumentsPickTheConstructorOfExactlyTheirTypes) {
    // Has no default constructor, so an empty argument list matches nothing and throws.
    struct Label {
        explicit Label(int32_t number) : Text(std::to_string(number)) {}
        Label(const std::string& text, int32_t number) : Text(text + std::to_string(number)) {}
        std::string Text;
    };
    TypeAssistant::Register<Label>("Label");
    TypeAssistant::RegisterConstructor<Label, int32_t>();
    // The types are named as plain values although the constructor takes the text by reference.
    // They are what the stored types of the arguments are compared with.
    TypeAssistant::RegisterConstructor<Label, std::string, int32_t>();
    // The return type is deduced as a plain std::string, so Text is copied out before the
    // temporary object is destroyed.
    const auto make = [](const std::vector<AnyValue>& args) {
        return TypeAssistant::New("Label", false, true, args).Get<Label>().Text;
    };
    EXPECT_EQ(make({AnyValue::Of(7)}), "7");
    EXPECT_EQ(make({AnyValue::Of(std::string("no")), AnyValue::Of(7)}), "no7");
    // A float would convert to int32_t in an ordinary call, but here the types must be equal.
    EXPECT_THROW(make({AnyValue::Of(7.0F)}), TypeError);
    EXPECT_THROW(make({}), TypeError);
}

TEST(FieldOrPropertyInfo, AMemberCarriesOnlyTheAttributesOfItsLine) {
    const FieldOrPropertyInfo level(TypeOf<Tool>(), "Level");
    const FieldOrPropertyInfo isQuiet(TypeOf<Tool>(), "IsQuiet");
    // Has to stop the test on failure, since the next line dereferences the attribute.
    ASSERT_TRUE(level.IsDefineAttribute<CommentAttribute>());
    EXPECT_EQ(level.GetCustomAttribute<CommentAttribute>()->Name, "effort");
    EXPECT_FALSE(level.IsDefineAttribute<NonSerializedAttribute>());
    EXPECT_FALSE(isQuiet.IsDefineAttribute<CommentAttribute>());
    EXPECT_FALSE(isQuiet.IsDefineAttribute<SerializeFieldAttribute>());
    EXPECT_TRUE(isQuiet.IsDefineAttribute<NonSerializedAttribute>());
}

TEST(EnumNames, FlagsCombineAndUnnamedValuesAreNumbers) {
    // A value with a name of its own is not split. 3 is 1 + 2 and lists both names, while 5 is 1 +
    // 4 and no name stands for 4, so the whole value is printed as a number.
    EXPECT_EQ(ToText(EAllow::All), "All");
    EXPECT_EQ(ToText(EAllow{3}), "Crit, Dodge");
    EXPECT_EQ(ToText(EAllow{5}), "5");
    EXPECT_EQ(ParseEnum<EAllow>("Dodge, Crit"), EAllow{3});
    EXPECT_EQ(ParseEnum<EAllow>("dodge", true), EAllow::Dodge);
    // One bad part spoils the whole text: the result is empty, not Crit.
    EXPECT_EQ(ParseEnum<EAllow>("Crit|"), std::nullopt);
}

TEST(SystemMethodExtensions, TextBecomesANumberOrZero) {
    // Fractions are cut toward zero, so -3.9 gives -3 and not -4. Spaces around the number, one
    // sign, an exponent and grouping commas are accepted; anything else gives 0 without an error.
    const std::pair<const char*, int32_t> cases[] = {{" +7 ", 7},   {"3.9", 3},      {"-3.9", -3},
                                                     {"1e3", 1000}, {"1,000", 1000}, {"inf", 0},
                                                     {"", 0},       {"+-1", 0},      {"1x", 0}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(SystemMethodExtensions::ToInt(text), number) << text;
    }
    // A negative number wraps: 4294967296 - 5 = 4294967291.
    EXPECT_EQ(SystemMethodExtensions::ToUInt("-5"), 4294967291U);
    // This is 2^53 + 1, which a double can't hold, so the digits must not pass through one.
    EXPECT_EQ(SystemMethodExtensions::ToLong("9007199254740993"), 9007199254740993);
    // Unlike ToInt, which cuts 3.9 to 3, this conversion gives 0 for a fraction.
    EXPECT_EQ(SystemMethodExtensions::ToULong("1.5"), 0U);
    EXPECT_EQ(SystemMethodExtensions::ToFloat(".5"), 0.5F);
}

// BUILD stands before -level=3, yet BuiltAt is 3, so options are applied first wherever they
// stand. Of several commands only the last counts, which is why other raises no problem. Names
// match in any case.
TEST(CommandLineHelper, SetsFieldsThenRunsTheLastCommand) {
    Tool tool;
    CommandLineHelper::Execute(AnyRef::Of(tool),
                               std::vector<std::string>{"other", "BUILD", "-level=3", "-isquiet=true"});
    EXPECT_EQ(tool.BuiltAt, 3);
    EXPECT_TRUE(tool.IsQuiet);
    // The default shown is the current value of the object passed in, here the 3 set above, not
    // the initial 1.
    EXPECT_EQ(CommandLineHelper::GetHelp(AnyView::Of(tool)),
              "\nfields:\n\t-Level\teffort[Default: 3]\n\nmethods:\n\t-Build\tbuilds\n");
}

TEST(CommandLineHelper, LogsEveryFailure) {
    // Secret exists but has no comment, so it counts as not found. The message carries the name in
    // lower case.
    const std::pair<std::string, const char*> cases[] = {{"Secret", "not found method: secret"},
                                                         {"Help", "not found method"},
                                                         {"-x=1", "not found field[x]"},
                                                         {"-Level", "has no value"},
                                                         {"-Level=high", "is no System.Int32"}};
    for (const auto& [argument, error] : cases) {
        // Created anew for each case, so a message from an earlier argument can't satisfy a later
        // one.
        const Testing::LogCapture log;
        Tool tool;
        // A view of one element over the string in the table, so nothing is copied.
        CommandLineHelper::Execute(AnyRef::Of(tool), {&argument, 1});
        EXPECT_TRUE(log.Contains(error, FDebug::ELevel::Error)) << argument;
        // Also proves that Secret did not run, since it would have called Build.
        EXPECT_EQ(tool.BuiltAt, 0);
    }
}

} // namespace
} // namespace Quarn
