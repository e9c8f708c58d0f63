/*
 * Opens the pages of the message box one by one and checks their texts, their history and their
 * ties to a running battle. Two tests walk the configuration tables instead and ask whether each
 * description and name can be shown. Pages are built by Open(), which hands them to the shared
 * MsgBox module; the live page gets ids and looks at a battle that the test changes beneath it.
 * Such changes need a wait before the page is read, because it catches up while the game runs.
 */
#include "battle/actors/BattleActor.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/modules/AllModuleDefines.h"
#include "client/text/BattleTextFormatter.h"
#include "engine/Lang.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/text/RichText.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/MsgBox/content/MsgBoxBattleSceneActorUI.h"
#include "screens/MsgBox/content/MsgBoxCompoUI.h"
#include "screens/MsgBox/content/MsgBoxItemChooserUI.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/MsgBox/content/MsgBoxItemsShowUI.h"
#include "screens/MsgBox/content/MsgBoxSkillInfoUI.h"
#include "serialization/configuration/Config.h"
#include "tests/e2e/BattleScreenFixture.h"

namespace {

using namespace Game;
using Quarn::Config;
using enum Battle::BattleProperty::EName;

constexpr uint32_t MOSS = 109;
constexpr uint32_t SHIELD_WALL = 2;
constexpr uint32_t SWORD = 1001;
constexpr uint32_t BUCKLER = 1002;

class MsgBoxPagesTest : public Testing::BattleScreenFixture {
protected:
    // Page is named by the caller and Args are deduced by value, so the literals passed must
    // already have the type that the page's constructor takes, hence forms such as 110U.
    template <class Page, class... Args>
    void Open(Args... args) {
        AllModuleDefines::MsgBox().OpenUI(std::make_shared<Page>(std::move(args)...));
        Settle();
    }

    // Opens a page, takes its picture and closes it by its own button. The name goes into the
    // failure message too, as all pages share this check.
    template <class Page, class... Args>
    void Photograph(const std::string& name, Args... args) {
        Open<Page>(std::move(args)...);
        Wait(0.3F);
        Screenshot("page_" + name);
        Click("pages/close");
        EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen()) << name;
    }

    // Passes the two ids and not the actor, so the page can stay open after the actor has gone.
    void OpenLivePage(const Battle::BattleActor& actor) {
        Open<MsgBoxBattleSceneActorUI>(actor.ObjectData.Sid, actor.Uid.SelfUid);
    }

    // Cells and rows are joined by bars. The closing bar keeps a value from matching the start of
    // a longer one: "Life Steal|1" is sought as "Life Steal|1|" and is not found in "Life
    // Steal|15%|". The bar added to the whole text lets the last row match as well.
    bool ShowsRow(const std::string& row) { return (TextOf("props") + "|").find(row + "|") != std::string::npos; }
};

/// A misspelt field prints nothing, so each placeholder is also tried by itself.
void ExpectReadable(const std::string& description, std::string_view kind, uint32_t sid) {
    SCOPED_TRACE(std::string(kind) + " " + std::to_string(sid) + ": " + description);
    // Cuts out each placeholder from "$[" to its bracket. In "Deals $[x] now" at is 6 and the
    // bracket is at 9, so 9 + 1 - 6 = 4 characters are taken. The next search starts one further
    // on, or it would find the same place for ever.
    for (size_t at = description.find("$["); at != std::string::npos; at = description.find("$[", at + 1)) {
        const std::string placeholder = description.substr(at, description.find(']', at) + 1 - at);
        EXPECT_NE(BattleTextFormatter::Format(placeholder, kind, sid), "") << placeholder;
    }
    const std::string text = BattleTextFormatter::Format(description, kind, sid);
    std::string shown;
    // Parsing takes the markup away and leaves the characters that a player sees, so a "<" or "#"
    // found below is a tag that was not understood.
    for (const auto& character : Platform::ParseRichText(text, 1)) {
        shown += static_cast<char>(character.Code);
    }
    EXPECT_NE(shown, "");
    for (const char* leftover : {"not found", "unknown", "null", "$", "[", "{", "<", "#", "\\"}) {
        EXPECT_EQ(shown.find(leftover), std::string::npos) << text;
    }
}

TEST_F(MsgBoxPagesTest, EveryDescriptionInTheTablesReadsAsPlainWords) {
    StartGame();
    // An empty table would let the loops pass without checking anything.
    ASSERT_GT(Config<SkillViewCfg>::Count(), 0);
    for (const auto [sid, skill] : Config<SkillViewCfg>::GetIterator()) {
        ExpectReadable(skill.Description, "skill", sid);
    }
    for (const auto [sid, effect] : Config<EffectViewCfg>::GetIterator()) {
        ExpectReadable(effect.Description, "effect", sid);
    }
    for (const auto [sid, item] : Config<ItemCfg>::GetIterator()) {
        ExpectReadable(item.Description, "item", sid);
    }
}

TEST_F(MsgBoxPagesTest, EveryJobQualityAndPropertyHasAName) {
    StartGame();
    const auto expectText = [](const std::string& key) { EXPECT_TRUE(Lang::IsContains(key)) << key; };
    for (const auto [sid, view] : Config<ActorViewCfg>::GetIterator()) {
        // The key is a prefix and a number: a job of 2 needs the text "battleJob2". The qualities
        // below work alike.
        expectText("battleJob" + std::to_string(view.Job));
    }
    for (const auto [sid, row] : Config<Battle::BattleActorConfig>::GetIterator()) {
        expectText("quality" + std::to_string(row.Actor.Quality));
    }
    for (const auto [sid, item] : Config<ItemCfg>::GetIterator()) {
        expectText("quality" + std::to_string(item.Quality));
    }
    // Starts at 1 and so leaves out the value 0. The enum name itself is the key of the text.
    for (size_t property = 1; property < Battle::BattleProperty::PropertiesCount; ++property) {
        expectText(Quarn::EnumToString(static_cast<Battle::BattleProperty::EName>(property)));
    }
}

TEST_F(MsgBoxPagesTest, EveryPageShowsAndCloses) {
    using Sids = std::vector<uint32_t>;
    StartAtHome();
    Photograph<MsgBoxActorUI>("hero", MOSS);
    Photograph<MsgBoxSkillInfoUI>("skill", 110U);
    Photograph<MsgBoxCompoUI>("composition", SHIELD_WALL);
    Photograph<MsgBoxItemShowUI>("item", 1013U, 3);
    Photograph<MsgBoxItemsShowUI>("items", Lang::Get("CongratulationGain"), Sids{21, 1015, 1203});
    // Round brackets make 22 copies of one sid, to fill the page. The braces in the call above
    // list three different ones.
    Photograph<MsgBoxItemsShowUI>("items_many", Lang::Get("CongratulationGain"), Sids(22, SWORD));
    // No items and an empty handler: the page must still open and close when there is nothing to
    // choose.
    Photograph<MsgBoxItemChooserUI>("chooser_empty", Sids{}, Handler<uint32_t>());
}

TEST_F(MsgBoxPagesTest, CompositionPagesDoNotPileUp) {
    StartGame();
    Open<MsgBoxCompoUI>(SHIELD_WALL);
    Click("member container/click");
    // Goes from the member's page back to a composition, the kind of page that the test began
    // with.
    ClickText("Shield Wall");
    const auto& stack = AllModuleDefines::MsgBox().UI()->Histories;
    // Three pages were opened, yet just the actor's page is in the history. If the first
    // composition page had stayed there too, the size would be 2, and going back would lead
    // through the same composition again.
    ASSERT_EQ(stack.size(), 1U);
    EXPECT_EQ(stack[0]->AssetName(), "Actor");
}

TEST_F(MsgBoxPagesTest, ACompositionMarksTheMembersInTheLineUp) {
    StartDebugBattle(EASY_LEVEL, {{.AdditionPopulations = 5}});
    AddHero(BRAM, {2, 2});
    AddHero(MOSS, {2, 3});
    // The compositions are worked out anew from the two heroes just added, before the page reads
    // them.
    Self().Compos.Refresh();
    Open<MsgBoxCompoUI>(SHIELD_WALL);
    Screenshot("page_composition_in_battle");
    std::vector<Platform::Color> colors;
    for (const Node* name : FindAll("member container/actor name")) {
        colors.push_back(name->GetComponent<Text>().Color());
    }
    // The expected colours come from the layout's own settings, so a new colour scheme does not
    // break the test.
    const UIAssetConfig& row = AllModuleDefines::MsgBox().UI()->Content->QUI("member");
    // Bram and Moss are on the field and the third member is not, in the order in which the page
    // lists them.
    EXPECT_EQ(colors, (std::vector<Platform::Color>{row["activated"], row["activated"], row["unactivated"]}));
}

TEST_F(MsgBoxPagesTest, TheLivePageFollowsItsHeroAndUnloadsEquipment) {
    StartDebugBattle(EASY_LEVEL);
    Battle::BattleActor& hero = AddHero(BRAM, {2, 2});
    hero.Equipment.Equip(SWORD);
    hero.Equipment.Equip(BUCKLER);
    OpenLivePage(hero);
    // Covers the shapes 4:3, 20:9 and 16:9. The last size stays in force for the rest of the test.
    for (const glm::ivec2 size : {glm::ivec2(1024, 768), {2400, 1080}, {1280, 720}}) {
        UseScreenSize(size);
        Screenshot("page_live_hero_" + std::to_string(size.x));
    }

    // Stored in ten-thousandths: 1500 has to read as 15%.
    hero.Property.Store(LifeSteal, 1500);
    hero.Property.Store(MagicalAttack, 123456);
    // The page is not opened again, so the new values can appear only through its own refresh.
    Wait(1.1F);
    EXPECT_TRUE(ShowsRow("Life Steal|15%"));
    EXPECT_TRUE(ShowsRow("Magic|" + Quarn::StringQuarnUtility::FormatBigNumber(123456)));

    Click(WaitFor("equipments").Child(1));
    Screenshot("page_item_unload");
    ClickText(Lang::Get("Unload"));
    Wait(1.1F);
    // Unloading the second slot leaves a 0 in its place, and the sword keeps its slot.
    EXPECT_EQ(hero.Equipment.Items, (std::vector<uint32_t>{SWORD, 0, 0}));
    Click(WaitFor("equipments").Child(1));
    EXPECT_FALSE(IsShown("ItemShow"));
}

TEST_F(MsgBoxPagesTest, TheLivePageOutlastsWhatItShows) {
    StartDebugBattle(EASY_LEVEL);
    Battle::BattleActor& hero = AddHero(BRAM, {2, 2});
    hero.Equipment.Equip(SWORD);
    OpenLivePage(hero);
    Click("equipments/click");
    // Swaps the item while the sword's page is open. Its unload button must then not take off the
    // buckler that now has the slot.
    hero.Equipment.Unquip(0);
    hero.Equipment.Equip(BUCKLER);
    ClickText(Lang::Get("Unload"));
    EXPECT_EQ(hero.Equipment.Items[0], BUCKLER);

    const std::string lastValues = TextOf("props");
    // The hero leaves while its page is open, and the page has to keep the last values it showed.
    Self().RemoveFightingActor(0, false);
    Wait(1.1F);
    EXPECT_EQ(TextOf("props"), lastValues);
    Click("equipments/click");
    // Goes one step further and removes the whole battle. The button is then pressed with neither
    // a scene nor a hero to act on.
    BattleManager::Clear();
    ClickText(Lang::Get("Unload"));
    Wait(1.1F);
    EXPECT_EQ(TextOf("props"), lastValues);
}

TEST_F(MsgBoxPagesTest, WhatIsNoHeroHasNoEquipment) {
    StartDebugBattle(EASY_LEVEL);
    const auto actors = BattleManager::Scene()->BattleTypeObjects(Battle::EBattleObjectType::Actor);
    // No hero has been added, so the first actor in the scene is one that the level brought
    // itself. Its page has properties but no equipment.
    OpenLivePage(*actors.front()->As<Battle::BattleActor>());
    Screenshot("page_live_beacon");
    EXPECT_TRUE(IsShown("props"));
    EXPECT_FALSE(IsShown("equipments"));
}

} // namespace
