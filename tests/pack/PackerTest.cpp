/*
 * Packs small YAML and text sources and checks what reaches the store, the loader and the cloned
 * nodes. Most tests write a layout, have the fixture pack and clone it, and compare the live
 * components with the source; others look at the pack result itself, for its errors, import counts
 * and unused files. The Gadget component and the shared file written in SetUp give the sources
 * something to refer to. The last test damages a bundle after it has been packed.
 */
#include "tools/pack/Packer.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/InspectableEngineDictionary.h"
#include "engine/Lang.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "platform/Files.h"
#include "platform/assets/Bundle.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "serialization/DataSerializer.h"
#include "tests/pack/PackFixture.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"

namespace Game {
namespace {

using namespace Platform;
using Quarn::AssetLoader;
using NameTable = Quarn::InspectableEngineDictionary;

// The gap before 5 makes a value differ from its position in the list, so storing the position of
// Angry, 1, would show up as a wrong mood.
enum class EMood : uint8_t { Calm, Angry = 5 };

// Carries one field of each kind that the tests pack: text, number, enum, color, list of structs,
// weak references, asset reference and actions. The names given in Fields and Methods are the ones
// that the YAML must use.
struct Gadget : Component {
    struct Slot {
        Vec2 At{0};
        Weak<Node> Holder;

        static constexpr auto Fields() { return std::tuple{Field{"At", &Slot::At}, Field{"Holder", &Slot::Holder}}; }
    };

    // Names the field that takes a bare value, so "Gadget: outer" means the same as "Gadget:
    // {Label: outer}".
    static constexpr std::string_view MAIN_FIELD = "Label";

    std::string Label;
    uint8_t Power = 1;
    EMood Mood = EMood::Calm;
    Color Tint;
    std::vector<Slot> Slots;
    Weak<Gadget> Peer;
    AssetRef<Template> Spark;
    Actions OnUse;

    // Adds instead of assigning, so the final Power shows which gadget was called and with what
    // number.
    void Charge(uint8_t power) { Power += power; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Label", &Gadget::Label}, Field{"Power", &Gadget::Power}, Field{"Mood", &Gadget::Mood},
                          Field{"Tint", &Gadget::Tint},   Field{"Slots", &Gadget::Slots}, Field{"Peer", &Gadget::Peer},
                          Field{"Spark", &Gadget::Spark}, Field{"OnUse", &Gadget::OnUse}};
    }

    static constexpr auto Methods() { return std::tuple{Method{"Charge", &Gadget::Charge}}; }
};

class PackerTest : public Testing::PackFixture {
protected:
    // Gadget has to be registered before the first pack, or its name would be unknown there. The
    // constants gold and gap and the piece Strong are used by the tests without an include, which
    // the file in "shared" makes possible.
    void SetUp() override {
        ComponentTypes::Register<Gadget>();
        Write("shared/Look.yaml",
              "constants: {gold: '#ffcc00', gap: 10}\n"
              "pieces: {Strong: {Gadget: {Power: 9, Mood: Angry}}}");
        Write("Spark.effect.yaml", "scale: 2");
    }

    // Keys the files by bare name, without the folder, so that two stores in different places can
    // be compared as a whole.
    std::map<std::string, std::vector<uint8_t>> StoreIn(const std::string& folder) const {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.PathOf(folder + "/GameRes"))) {
            files[entry.path().filename()] = Files::Read(entry.path());
        }
        return files;
    }
};

// References are written as names and must end at the nodes of this clone. "page:Gadget#2" is the
// second Gadget on page, "/.Charge(4)" calls the root's gadget, and a plain "Charge(1)" calls the
// one that holds the action.
TEST_F(PackerTest, EveryKindOfFieldArrivesInAClone) {
    const Node& root = PackAndInstantiate(R"(
Gadget:
  Label: costs 5$$
  Mood: Angry
  Tint: $gold 50%
  Slots: [{At: [1, 2], Holder: deep}, {At: 3}]
  Peer: page:Gadget#2
  Spark: SPARK.effect
children:
  - name: page
    active: false
    Gadget: {OnUse: [/.Charge(4), page.SetActive(true), Charge(1)]}
    Gadget#2: {enabled: false}
    children: {name: deep, position: [1, 2]}
)");
    const Gadget& gadget = root.GetComponent<Gadget>();
    Node& page = root.Child(0);
    EXPECT_EQ(root.Name(), "Test");
    // A doubled dollar sign stands for one, since a single one starts a constant or parameter.
    EXPECT_EQ(gadget.Label, "costs 5$");
    EXPECT_EQ(gadget.Mood, EMood::Angry);
    // The green part cc is 204, and 204 / 255 = 0.8; "50%" sets the alpha.
    EXPECT_EQ(gadget.Tint, (Color{1, 0.8F, 0, 0.5F}));
    EXPECT_EQ(gadget.Slots.at(0).Holder.Get(), &page.Child(0));
    EXPECT_EQ(gadget.Slots.at(0).Holder->LocalPosition(), Vec3(1, 2, 0));
    // One number fills both parts of a vector, so "At: 3" gives (3, 3).
    EXPECT_EQ(gadget.Slots.at(1).At, Vec2(3, 3));
    EXPECT_EQ(gadget.Peer.Get(), page.Components().at(1).get());
    EXPECT_FALSE(gadget.Peer->IsEnabled() || page.IsActive());
    EXPECT_EQ(gadget.Spark->Root().LocalScale(), Vec3(2));

    page.GetComponent<Gadget>().OnUse.Invoke();
    // Power starts at 1: the root gets 1 + 4 = 5 and page gets 1 + 1 = 2. The actions run although
    // page is inactive at first.
    EXPECT_EQ(gadget.Power, 5);
    EXPECT_EQ(page.GetComponent<Gadget>().Power, 2);
    EXPECT_TRUE(page.IsActive());
}

// A piece is merged with the node that uses it. The node's own values win over the piece's,
// children with the same name become one, and "Peer: cell" finds the cell of its own row although
// each row has one.
TEST_F(PackerTest, PiecesMergeRepeatAndFindTheirOwnParts) {
    Write("ui/Row.pieces.yaml", R"(
pieces:
  Row:
    params: {label: required, extra: ~}
    use: Strong
    Gadget: {Peer: cell}
    children: [{name: cell, Gadget: $label}, $extra]
)");
    const Node& root = PackAndInstantiate(R"(
include: ui/Row.pieces.yaml
children:
  - for: {tab: [{key: bag}, {key: skipped}, {key: shop}]}
    if: $(i != 1)
    name: $tab.key row
    position: [$(i * (80 + gap)), $(cos(90))]
    use: Row
    with: {label: $tab.key, extra: [{repeat: $i, name: dot $i}]}
    Gadget: outer
    children: [{name: cell, Gadget: {Power: 3}}]
)");
    // The entry with i = 1 is left out, but the index goes on counting, so the shop row still has
    // i = 2.
    ASSERT_EQ(root.ChildCount(), 2);
    // The bag row has i = 0, so its dot is repeated zero times and the cell is its only child.
    EXPECT_EQ(root.Child(0).ChildCount(), 1);
    const Node& row = root.Child(1);
    const Gadget& gadget = row.GetComponent<Gadget>();
    EXPECT_EQ(row.Name(), "shop row");
    // 2 * (80 + 10) = 180, with gap from the shared file; cos(90) is 0 because angles are in
    // degrees.
    EXPECT_EQ(row.LocalPosition(), Vec3(180, 0, 0));
    // The children are cell, dot 0 and dot 1. Inside the repeat, $i is the count of the repeat and
    // no longer that of the row.
    EXPECT_EQ(row.Child(2).Name(), "dot 1");
    EXPECT_EQ(gadget.Label, "outer");
    EXPECT_EQ(gadget.Power, 9);
    // The label comes from the piece's cell and the 3 from the user's cell, which shows that the
    // two were merged and neither replaced the other.
    EXPECT_EQ(gadget.Peer->Label, "shop");
    EXPECT_EQ(gadget.Peer->Power, 3);
}

// An id goes into the closest table above its node. The node with the ids item and entry has a
// table itself, yet it is listed in the root's, and each of the two nodes called label lands in a
// different table.
TEST_F(PackerTest, IdsFillTheNearestNameTable) {
    const Node& root = PackAndInstantiate(R"(
InspectableEngineDictionary:
  Values: {columns: 4, tint: $gold, title: {StrVal: Hi}, spark: 'asset:Spark.effect', optional: ~}
children:
  - children:
      - id: [item, entry]
        InspectableEngineDictionary:
        children: [{id: label, Gadget: inner}]
  - {id: label, Gadget: outer}
)");
    const NameTable& table = root.GetComponent<NameTable>();
    EXPECT_EQ(table.Q<Gadget>("label")->Label, "outer");
    EXPECT_EQ(table.Q<NameTable>("entry")->Q<Gadget>("label")->Label, "inner");
    EXPECT_EQ(table.Q<Node>("item"), &root.Child(0).Child(0));
    EXPECT_EQ(table.QAsset<Template>("spark")->Name(), "Spark.effect");
    EXPECT_EQ(table["columns"].IntVal, 4);
    EXPECT_EQ(table["tint"].ColorVal, (Color{1, 0.8F, 0, 1}));
    EXPECT_EQ(table["title"].StrVal, "Hi");

    // A key that is present but empty gives null when the value is not required; a key that is
    // absent throws even then.
    EXPECT_EQ(table.Q<Gadget>("optional", false), nullptr);
    EXPECT_THROW(table.Q<Gadget>("unknown", false), Quarn::KeyNotFoundError);
    EXPECT_THROW(table.Q<NameTable>("label"), Quarn::TypeError);
    table.Q<Node>("label")->DestroyNow();
    // The entry outlives its node, so the error can still give the key, the name of the table's
    // node and the wanted type.
    EXPECT_EQ(Testing::ErrorText([&] { table.Q<Gadget>("label"); }), "label|Test|Gadget");
}

// Each case is a layout with one mistake, and must give exactly one error, without follow-up
// complaints.
TEST_F(PackerTest, AMistakeIsReportedWithItsFileAndLine) {
    // Makes "configs/language.cfg" an existing asset that is no Template, which one of the cases
    // needs.
    Write("texts/a.txt", "key=text");
    const std::pair<std::string, std::string> mistakes[]{
        {"Gizmo:", "'Gizmo' is neither a component"},
        {"Gadget: {Powr: 1}", "unknown field 'Powr'"},
        {"Gadget: {Power: 256}", "from 0 to 255"},
        {"Gadget: {Mood: Sad}", "none of: Calm, Angry"},
        {"Gadget: {Tint: ~}", "a value is missing"},
        {"Gadget: {Peer: nobody}", "no node 'nobody'"},
        {"children: [{name: a}, {name: a}, {Gadget: {Peer: a}}]", "several nodes named 'a'"},
        {"children: {name: a, Gadget: {Peer: ..}}", "leads to no Gadget"},
        {"Gadget: {OnUse: Explode}", "has a method 'Explode'"},
        {"Gadget: {OnUse: Charge(lots)}", "expected a whole number"},
        {"Gadget: {Spark: Gone.effect}", "no asset 'gone.effect'"},
        {"Gadget: {Spark: Spark.effect#tip}", "has no part 'tip'"},
        {"Gadget: {Spark: configs/language.cfg}", "a Template is needed"},
        {"Gadget: {Spark: Bad.layout}", "depends on itself"},
        {"children: {id: a}", "has a name table"},
        {"name: twice", "given twice"},
        {"scale: $huge", "no constant or parameter '$huge'"},
        {"scale: $(1 / 0)", "cannot work out"},
        {"use: Weak", "no piece 'Weak'"},
        {"children: {use: Strong, with: {size: 1}}", "unknown field 'size'"},
        {"constants: {gap: 1}", "already defined at"},
        {"pieces: {Loop: {use: Loop}}\nuse: Loop", "use itself"},
        {"scale: a: b", "illegal map value"},
    };
    for (const auto& [line, complaint] : mistakes) {
        Write("Bad.layout.yaml", "name: bad\n" + line + "\n");
        const std::vector<std::string> errors = PackInto().Errors;
        ASSERT_EQ(errors.size(), 1U) << line;
        EXPECT_TRUE(errors[0].starts_with(mFolder.PathOf("content/Bad.layout.yaml:2: "))) << errors[0];
        EXPECT_NE(errors[0].find(complaint), std::string::npos) << errors[0];
    }
    // All the packs above failed, and none of them may leave an info file behind.
    EXPECT_FALSE(StoreIn("app").contains("info.db"));
}

// A pack may reuse earlier results, but the store must not show it: after several edits it has to
// equal one packed from nothing, byte for byte.
TEST_F(PackerTest, RepacksOnlyWhatChangedAndEndsWithTheBytesOfAFreshPack) {
    Write("A.layout.yaml", "Gadget: {Spark: Spark.effect}");
    Write("Gone.layout.yaml", "name: gone");
    Write("texts/a.txt", "a=1");
    // The four are A, Gone, Spark and the one asset made from the files in "texts".
    EXPECT_EQ(PackInto().ImportCount, 4);
    EXPECT_EQ(PackInto().ImportCount, 0);

    Write("texts/b.txt", "b=2");
    Write("Spark.effect.yaml", "scale: $gap");
    std::filesystem::remove(mFolder.PathOf("content/Gone.layout.yaml"));
    // The text asset and Spark are imported again. A is not, although it refers to Spark, and a
    // removed source costs no import.
    EXPECT_EQ(PackInto().ImportCount, 2);

    // Changes gap from 10 to 3. Spark uses it, so its stored bytes are out of date although its
    // own file is untouched.
    Write("shared/Look.yaml", "constants: {gap: 3}");
    Write("Typo.layuot.yaml", "");
    EXPECT_EQ(PackInto().UnusedFiles, std::vector{mFolder.PathOf("content/Typo.layuot.yaml")});
    // One thread instead of four, so the comparison also shows that the order of the work leaves
    // no trace in the store.
    PackInto("fresh", 1);
    EXPECT_EQ(StoreIn("app"), StoreIn("fresh"));

    std::filesystem::remove(mFolder.PathOf("content/Spark.effect.yaml"));
    EXPECT_EQ(PackInto().Errors.size(), 1U) << "an unchanged source's references are checked again";
}

TEST_F(PackerTest, TextFilesMergeAndAKeyMayAppearOnce) {
    Write("texts/a.txt", "; greetings\n\nhello=Hello");
    // Ends in a Windows line break, whose carriage return must not become part of the text.
    Write("texts/b.txt", "bye=Bye\r\n");
    Install();
    Quarn::TaskScope tasks;
    tasks.Start(Quarn::Lang::Deserialize("configs/language.cfg"));
    FinishLoads();
    EXPECT_EQ(Quarn::Lang::GetConcat("hello", "bye"), "HelloBye");

    Write("texts/c.txt", "\nhello=Hi");
    const std::string error = PackInto().Errors.at(0);
    EXPECT_TRUE(error.starts_with(mFolder.PathOf("content/texts/c.txt:2: ")) && error.ends_with("a.txt:3")) << error;
}

// A bundle cut short at any length must throw. One with a changed byte may still load, so there
// the result is dropped and it is enough that the test goes on.
TEST_F(PackerTest, ADamagedBundleIsAnErrorAndNeverACrash) {
    PackAndInstantiate("Gadget: {Slots: {Holder: a}, OnUse: Charge(1), Tint: $gold}\nchildren: {name: a}");
    const std::string file = Quarn::AssetLoaderPath("ui/test.layout").GetFullPath();
    const std::vector<uint8_t> bytes = Files::Read(file);
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_THROW(Bundle::Load(std::span(bytes).first(i)), Quarn::Error);
        std::vector<uint8_t> flipped = bytes;
        flipped[i] ^= 0x42;
        Testing::ErrorText([&] { Bundle::Load(flipped); });
    }

    const Testing::LogCapture log;
    // The layout is unloaded first, so that the next load has to read the replaced file.
    AssetLoader::Unload(AssetLoader::AssetLoadeds()["ui/test.layout"], true);
    Files::Replace(file, std::span(bytes).subspan(1));
    AssetLoader::Load({}, "ui/test.layout", nullptr);
    // A damaged file must also leave the list of pending loads, or this would not return.
    FinishLoads();
    EXPECT_TRUE(log.Contains("the asset file " + file + " is damaged"));
}

} // namespace
} // namespace Game
