/*
 * Checks how placeholders such as "$[skill.7.Name]" in a text are replaced by values from the
 * configuration tables, and how single values and whole hits are written out for the player. The
 * fixture fills the global tables and the language texts with a few small records, and the tests
 * compare the formatted text with the expected one. Formatting also keeps a cache, so the fixture
 * clears it together with the tables after each test.
 */
#include "client/text/BattleTextFormatter.h"

#include <gtest/gtest.h>

#include "battle/BattleTypes.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/items/BattleItemData.h"
#include "battle/skills/BattleSkillData.h"
#include "engine/Lang.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/ByteStream.h"
#include "serialization/configuration/Config.h"
#include "serialization/json/FJson.h"
#include "tests/support/ErrorText.h"

namespace {

using namespace Battle;
using namespace Game;
using Quarn::Config;
using Quarn::FJson;
using Quarn::Lang;
using enum BattleProperty::EName;

constexpr uint32_t SKILL = 7;
constexpr uint32_t OTHER_SKILL = 5;
constexpr uint32_t EFFECT = 20;

class BattleTextFormatterTest : public testing::Test {
protected:
    // Numbers in the expected texts come from these records: Selector.0 and Selector.1 are the
    // Count 3 and Distance 2 of skill 7, and 2500 of Crit reads as 25%.
    BattleTextFormatterTest() {
        RegisterBattleTypes();
        AddTexts({{"Hp", "life"},
                  {"Mp", "mana"},
                  {"PhysicalAttack", "atk"},
                  {"Crit", "crit"},
                  {"Of", " of "},
                  {"DamageTypeMagical", "magic"},
                  {"SelfAddEffect", "self:"},
                  {"TargetAddEffect", "target:"}});

        Config<BattleSkillData>::Add(SKILL, {.Sid = SKILL, .Selector = {.Count = 3, .Distance = 2}});
        Config<SkillViewCfg>::Add(SKILL, {.Name = "Bash"});
        Config<SkillViewCfg>::Add(OTHER_SKILL, {.Name = "Howl", .Description = "like $[..Name]"});

        BattleEffectData effect{.Sid = EFFECT, .Duration = {BattleNumber(1.5), 2}};
        effect.ConfigDeserializeField("Script", "AddProp[Prop:Crit=2500]");
        Config<BattleEffectData>::Add(EFFECT, effect);
        Config<EffectViewCfg>::Add(EFFECT, {.Name = "Keen", .Description = "for $[..Duration] s"});

        BattleItemData item{.Sid = 1, .Quality = 2};
        item.ConfigDeserializeField("Action", "AddGold[Value:40]");
        Config<BattleItemData>::Add(1, item);
        Config<BattleBulletConfig>::Add(9, {.Bullet = {.HitActionParam1 = 4}});
    }

    // Tables, texts and cache are static and would otherwise carry over into the next test.
    ~BattleTextFormatterTest() override {
        BattleTextFormatter::Reset();
        Config<>::Clear();
        Lang::Reset();
    }

    // Goes through the serialized form, as Lang reads its texts from bytes. A second call adds to
    // the texts already there.
    static void AddTexts(const std::vector<Lang::Entry>& entries) {
        Quarn::ByteStream file;
        Lang::Serialize(file, entries);
        Lang::Read(file.Span());
    }

    // The table "skill" and the key 7 stand in for the parts a placeholder leaves empty, so
    // "$[..Name]" reads as "$[skill.7.Name]".
    static std::string Format(std::string_view text) { return BattleTextFormatter::Format(text, "skill", SKILL); }

    template <class T>
    static std::string ValueText(const T& value, std::string_view param) {
        return BattleTextFormatter::FormatFieldValue(Quarn::AnyView::Of(value), param);
    }
};

TEST_F(BattleTextFormatterTest, PlaceholdersReadEachKindOfTable) {
    // A name with a leading $ is looked up inside the script or action of the record, other names
    // in the record or its view. An unknown plain field gives an empty text and an unknown
    // selector index a message, neither of them an error.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"$[..Name] hits $[skill.7.Selector.0] within $[..Selector.1]", "Bash hits 3 within 2"},
        {"$[..Selector.2]", "unknown selector param: 2"},
        {"$[effect.20.duration]", "1.5/2"},
        {"$[effect.20.$prop]", "25%crit"},
        {"$[item.1.Quality], $[item.1.$Value]", "2, 40"},
        {"$[bullet.9.HitActionParam1]", "4"},
        {"<$[..NoSuchField]>", "<>"},
        // A quoted effect speaks of itself, a quoted skill of whatever quotes it.
        {"$[effect.20.Description]", "for 1.5/2 s"},
        {"$[skill.5.Description]", "like Bash"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Format(text), expected) << text;
    }
    // Here skill 5 is itself the one being described, so the same sentence names Howl and not
    // Bash.
    EXPECT_EQ(BattleTextFormatter::Format("$[skill.5.Description]", "skill", OTHER_SKILL), "like Howl");
}

TEST_F(BattleTextFormatterTest, WhatIsNoWholePlaceholderIsCopied) {
    // These lack the closing bracket, the opening "$[" or the third part, and come back unchanged.
    for (const char* text : {"5$ [a.b.c] $", "$[", "$[skill", "$[skill.7.Name", "$[..Selector.0", "$[skill.7] x"}) {
        EXPECT_EQ(Format(text), text);
    }
    EXPECT_EQ(BattleTextFormatter::CachedCount(), 0) << "nothing was filled in";
    // The first "$[" is never closed before the next one opens, so it is copied and the search
    // starts again at the second.
    EXPECT_EQ(Format("$[..Name and $[..Name]"), "$[..Name and Bash");
    EXPECT_EQ(BattleTextFormatter::CachedCount(), 1);
}

TEST_F(BattleTextFormatterTest, MistakesAreErrorsThatNameThem) {
    // The description quotes itself twice, so without a limit on the depth it would unfold
    // forever.
    Config<EffectViewCfg>::Add(21, {.Description = "$[..Description]$[..Description]"});
    const std::pair<const char*, const char*> cases[] = {
        {"$[spell.7.Name]", "not found field: 7.Name \n$[spell.7.Name]"},
        {"$[effect.20.$Nope]", "not found script field: $Nope \n$[effect.20.$Nope]"},
        {"$[skill.8.Duration]", "not found key: 8"},
        {"$[effect.21.Description]", "nest too deeply"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string error = Testing::ErrorText([text = text] { Format(text); });
        EXPECT_TRUE(error.find(expected) != std::string::npos) << error;
    }
    // The failure inside nested texts must not leave the depth counted up, or this ordinary
    // quotation would fail as well.
    EXPECT_EQ(Format("$[effect.20.Description]"), "for 1.5/2 s");
}

TEST_F(BattleTextFormatterTest, ParamsChooseTheFormOfAValue) {
    // With "%" the value is divided by 100 and cut, so 1599 becomes 15 and not 16. The param "0"
    // leaves just the name and "1" just the number.
    const BattlePropNameValue attack{PhysicalAttack, 1599};
    EXPECT_EQ(ValueText(attack, ""), "1599atk");
    EXPECT_EQ(ValueText(attack, "%"), "15%atk");
    EXPECT_EQ(ValueText(attack, "0"), "atk");
    EXPECT_EQ(ValueText(attack, "1"), "1599");
    // Cutting goes towards zero, so -199 gives -1%. A BattleNumber keeps its fraction instead, and
    // 2550 raw gives 25.5%.
    EXPECT_EQ(ValueText(std::vector{2550, -199}, "%"), "25% -1% ");
    EXPECT_EQ(ValueText(BattleNumber::FromRaw(2550), "%"), "25.5%");
    EXPECT_EQ(ValueText(BattleLevelValue<int32_t>{1000, 2000}, "%"), "10%/20%");
    EXPECT_EQ(ValueText(std::string("Mp"), "prop"), "mana");
    EXPECT_EQ(ValueText(Hp, "prop"), "life");
    // With "propm" the number is a set of bits: 5 has two of them set and names two properties.
    EXPECT_EQ(ValueText(5, "propm"), "life mana ");

    // Once these texts exist, they supply the space between value and name and the comma between
    // list items; before, the parts were simply joined.
    AddTexts({{"WordPair", "{0} {1}"}, {"ListComma", ","}});
    EXPECT_EQ(ValueText(std::vector{attack, attack}, ""), "1599 atk, 1599 atk ");
}

TEST_F(BattleTextFormatterTest, AHitListsItsDamageAndThenItsEffects) {
    // The fixed 40 comes first, then the shares of attack and life, where 1550 keeps its half as
    // 15.5%. Effect 20 is given for both sides, and its description is filled in with its own
    // duration.
    const auto hit = FJson::Deserialize<BattleHitData>("Magical#Crit#40#20#20:2#PhysicalAttack=1550#Hp=500");
    EXPECT_EQ(BattleTextFormatter::FormatBattleHitData(hit),
              "40+atk15.5%+life5% of magic\n"
              "self:\n Keen <size=20>for 1.5/2 s</size>\n"
              "target:\n Keen <size=20>for 1.5/2 s</size>\n");
    // A hit without fixed damage, type or effects leaves out those parts together with their plus
    // sign and headings.
    const BattleHitData plain{.DamageValueAddition1 = {PhysicalAttack, 1500}};
    EXPECT_EQ(ValueText(plain.Clone(), "%"), "atk15%\n");
}

} // namespace
