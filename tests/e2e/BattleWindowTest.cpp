/*
 * Checks what the battle window shows against the state of the battle behind it: the bars over the
 * actors, the damage numbers, gold and levels, the lists of bonds and statistics, and the duel's
 * header. Most tests start a debug battle, change heroes or gold directly through the logic
 * objects, and then read texts, fills and scales from the screen. Short waits matter, since many
 * checks catch an animation midway or just after its end. A last test repeats the layout checks on
 * several screen shapes.
 */
#include "battle/actors/BattleActor.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/PVPSceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleActorView.h"
#include "platform/ui/elements/Image.h"
#include "screens/battle/BattleHUDUI.h"
#include "screens/battle/BattleStatisticUI.h"
#include "screens/battle/BattleUI.h"
#include "tests/e2e/BattleScreenFixture.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using namespace Game;
using Battle::BattleActor;
using EName = Battle::BattleProperty::EName;

constexpr uint32_t IRON_SWORD = 1001;

class BattleWindow : public BattleScreenFixture {
protected:
    // Matches the actor by its address. Bars without a target are skipped, and a missing bar
    // throws, since there is no reference to return.
    static BattleHUDUI& BarOf(const BattleActor& actor) {
        for (BattleHUDUI& bar : Window().HUDPool) {
            if (bar.FollowTarget && &bar.FollowTarget->LogicObject() == &actor) {
                return bar;
            }
        }
        throw std::runtime_error("no bar follows " + actor.ToString());
    }

    static size_t CountShown(const BattleHUDUI& bar, const std::string& element) {
        const auto images = bar.Q<Node>(element).FindComponentsInTree<Image>();
        // Images that are switched off stay in the tree, so just the running ones are counted.
        return std::ranges::count_if(images, &Image::IsRunning);
    }

    /// The style and the text of the number that the change brings up, if any.
    std::string NumberAfter(const std::function<void()>& change) {
        // Numbers left from an earlier change would be taken for this one's.
        HurryUntil([] { return Window().HitValueTipsPool.ActiveCount() == 0; }, "the numbers to fade");
        change();
        Step();
        std::string shown;
        for (const char* style : {"Damage", "CritDamage", "Heal"}) {
            // The inner brackets make a string first; two plain literals cannot be added. Should
            // two styles show, both end up in the result and the comparison fails.
            shown += IsShown(style) ? style + (" " + TextOf(style)) : "";
        }
        return shown;
    }
};

TEST_F(BattleWindow, AReusedBarShowsNothingOfItsLastActor) {
    StartDebugBattle(EASY_LEVEL);
    BattleActor& veteran = AddHero(RUSK, {3, 3}, 3);
    veteran.Equipment.Equip(IRON_SWORD);
    Settle();
    BattleHUDUI& bar = BarOf(veteran);
    EXPECT_EQ(CountShown(bar, "star"), 3);
    EXPECT_EQ(CountShown(bar, "equipment container"), 1);
    EXPECT_EQ(CountShown(bar, "HpTeam"), 1);

    // Index 0 is the veteran, the one hero on the field. Removing him frees his bar for the
    // recruit.
    Self().RemoveFightingActor(0, false);
    Step();
    BattleActor& recruit = AddHero(PIP, {3, 3});
    // The rest of the test means something only if the recruit really got the veteran's bar.
    ASSERT_EQ(&BarOf(recruit), &bar);
    WaitUntil([&] { return bar.IsActive(); }, "the bar");
    EXPECT_EQ(bar.Q<Node>("star").LocalScale().x, 1) << "the first stars are no promotion";
    EXPECT_EQ(CountShown(bar, "star"), 1);
    EXPECT_EQ(CountShown(bar, "equipment container"), 0);

    recruit.Star = 2;
    // With a maximum of 0 the fill has no valid quotient, and the bar must show it as empty.
    recruit.Property.Store(EName::MpMax, 0);
    recruit.Property.Store(EName::Mp, 5);
    Step();
    // One frame after the promotion the stars are still enlarged, unlike those that a new actor
    // starts with.
    EXPECT_GT(bar.Q<Node>("star").LocalScale().x, 2);
    EXPECT_EQ(bar.MpUI->Fill(), 0);

    Self().RemoveFightingActor(0, false);
    // With the recruit gone, an enemy takes over the bar. It must switch to the enemy's colour and
    // drop the stars.
    BeginFight();
    EXPECT_EQ(CountShown(bar, "HpTeam"), 0);
    EXPECT_EQ(CountShown(bar, "HpEnemy"), 1);
    EXPECT_EQ(CountShown(bar, "star"), 0);
}

TEST_F(BattleWindow, WithoutACameraABarKeepsWhatItShows) {
    StartDebugBattle(EASY_LEVEL);
    BattleActor& hero = AddHero(BRAM, {3, 3});
    Settle();
    BattleHUDUI& bar = BarOf(hero);
    ASSERT_TRUE(bar.IsActive());
    const float fill = bar.HpUI_Team->Fill();

    // Halving the hit points makes sure that an update which did not stop for the missing camera
    // would change the fill.
    hero.Property.Store(EName::Hp, hero.Property[EName::HpMax] / 2);
    const Quarn::Weak<BattleCamera> camera = BattleCamera::Inst;
    BattleCamera::Inst = nullptr;
    bar.Update();
    // Put back before the checks and before another frame runs, since other code needs the camera
    // too.
    BattleCamera::Inst = camera;
    EXPECT_TRUE(bar.IsActive());
    EXPECT_EQ(bar.HpUI_Team->Fill(), fill);
}

TEST_F(BattleWindow, EveryChangeOfTenHitPointsOrMoreShowsOneNumber) {
    StartDebugBattle(EASY_LEVEL);
    BattleActor& hero = AddHero(BRAM, {3, 3});
    Settle();
    const auto hit = [&](int32_t value, bool isCrit) {
        const Battle::BattleDamage damage{.IsCrit = isCrit, .Value = value};
        return NumberAfter([&] {
            // Sends just the event of a hit and leaves the hit points alone, so the number can
            // come from nowhere else.
            BattleManager::Scene()->DispatchFinishEvent(Battle::HitTargetEvent{hero.Uid, damage});
        });
    };
    // Changes the hit points without a hit event. The caller tells the window where the change
    // comes from.
    const auto change = [&](int32_t value, const void* caller = nullptr) {
        return NumberAfter([&] { hero.Property.Add(caller, hero.Uid, EName::Hp, value); });
    };

    EXPECT_EQ(hit(-9, false), "");
    EXPECT_EQ(hit(-10, false), "Damage -10");
    EXPECT_EQ(hit(-250, true), "CritDamage -250");
    // A change made by the hit code shows no number of its own, because the hit's event already
    // brings one up. Otherwise each hit would show two.
    EXPECT_EQ(change(-100, Battle::BattleHitUtility::CALLER), "");
    EXPECT_EQ(change(-25), "Damage -25");
    EXPECT_EQ(change(9), "");
    EXPECT_EQ(change(10), "Heal 10");
}

TEST_F(BattleWindow, LevelsAreBoughtUntilGoldOrLevelsRunOut) {
    StartDebugBattle(EASY_LEVEL);
    const std::vector<int32_t>& prices = Battle::BattleSettings::G().LevelUpPrice;
    // Exactly the price of the first level: the first click spends it all, and the second finds 0
    // gold.
    Self().SetGold(prices[0]);
    Click("levelUp");
    Player::Click(WaitFor("levelUp"));
    // Early enough to catch the gold while it is enlarged by the refusal. The 0.6 seconds further
    // down let the digits finish rolling.
    Wait(0.1F);
    EXPECT_GT(WaitFor("basicInfo/gold").LocalScale().x, 2) << "the second level is too dear";
    Screenshot("battle_short_of_gold");
    Wait(0.6F);
    EXPECT_EQ(TextOf("basicInfo/level"), "2");
    EXPECT_EQ(TextOf("basicInfo/gold"), "0");
    EXPECT_EQ(TextOf("basicInfo/population"), "0/3");
    EXPECT_EQ(TextOf("levelPrice"), std::to_string(prices[1]));

    // Level 2 showed prices[1], so this level would show the last entry. The window shows "Max"
    // there instead.
    Self().SetLevel(static_cast<int32_t>(prices.size()));
    Wait(0.6F);
    EXPECT_EQ(TextOf("levelPrice"), "Max");

    // The digits of the rest's last change are still rolling when the fight's first arrives.
    Self().SetGold(111);
    Rounds().Fire();
    Self().SetGold(222);
    Wait(0.6F);
    EXPECT_EQ(TextOf("basicInfo/gold"), "222");
}

TEST_F(BattleWindow, TheListsFollowTheLineUpAndOpenOneAtATime) {
    StartDebugBattle(EASY_LEVEL);
    AddHero(WICK, {2, 3});
    const BattleActor& pip = AddHero(PIP, {2, 2});
    const BattleActor& rusk = AddHero(RUSK, {4, 3}, 3);
    // Removes Wick, who was added first. Pip, Rusk and Lily remain, which makes the three rows
    // expected below.
    Self().RemoveFightingActor(0, false);
    AddHero(LILY, {2, 4});

    Click("compos button");
    EXPECT_EQ(TextOf("compos/container"), "Hedgerow Watch (2/2)|River Folk (1/3)");
    Screenshot("battle_compos");
    Click(*FindAll("compos/btn").back());
    WaitForText("Marlo");
    ClickAt({10, 10});

    // Opening one list closes the other.
    Click("statistic button");
    EXPECT_FALSE(IsShown("compos/container"));
    BeginFight();
    const BattleStatisticUI& statistic = *Window().StatisticUI;
    HurryUntil([&] { return statistic.Items.at(rusk.Uid.SelfUid)->DamageValue > 0; }, "Rusk's first blow");
    // Gives the arrows time to land and the rows time to move to their new places.
    Wait(2.5F);
    Screenshot("battle_statistics");
    EXPECT_GT(statistic.Items.at(pip.Uid.SelfUid)->DamageValue, 0) << "arrows count for their archer";
    // Keyed by height, so two rows at the same height would share one entry and the size would
    // fall below three. The map sorts upwards, which puts the highest row last.
    std::map<float, int32_t> damageByHeight;
    for (const auto& [uid, row] : statistic.Items) {
        damageByHeight[row->Asset->GetNode().LocalPosition().y] = row->DamageValue;
    }
    ASSERT_EQ(damageByHeight.size(), 3) << "rows lie on top of each other";
    // The highest row has to carry Rusk's damage.
    EXPECT_EQ(damageByHeight.rbegin()->second, statistic.Items.at(rusk.Uid.SelfUid)->DamageValue);

    FinishFight();
    BeginFight();
    // Each fight counts from zero, and the total of the last one must not carry over.
    EXPECT_EQ(statistic.TotalDamage, 0);
    // A click on the field closes the open list.
    ClickAt(PointOf({6, 0}));
    EXPECT_FALSE(IsShown("statistic"));
}

TEST_F(BattleWindow, TheEleventhHeroGetsNoRowButTheNextTakesOneThatIsFreed) {
    StartDebugBattle(EASY_LEVEL);
    const auto isListed = [](const BattleActor& hero) {
        return Window().StatisticUI->Items.contains(hero.Uid.SelfUid);
    };
    for (int32_t i = 0; i < 10; ++i) {
        // Fills two columns of five tiles: hero 4 stands on {2, 4} and hero 5 on {3, 0}.
        EXPECT_TRUE(isListed(AddHero(BRAM + i, {2 + i / 5, i % 5})));
    }
    EXPECT_FALSE(isListed(AddHero(BRAM, {5, 0})));
    // Frees the first hero's row. It goes to the next hero who is added.
    Self().RemoveFightingActor(0, false);
    EXPECT_TRUE(isListed(AddHero(WICK, {5, 1})));
}

TEST_F(BattleWindow, ADuelShowsBothPlayersAndCannotBeHurried) {
    // The player at the screen is index 1, Wren. Her name holds a size tag that must be drawn as
    // plain text and not be obeyed.
    StartDebugBattle(DUEL, {{.Team = 0, .Name = "Robin"}, {.Team = 1, .Name = "<size=99>Wren"}}, 1);
    EXPECT_EQ(TextOf("p1"), "Robin|100");
    EXPECT_EQ(DrawnTextOf("p2"), "<size=99>Wren|100");
    EXPECT_FALSE(IsShown("cancel rest"));

    // Joins the side of Wren, the player at the screen. Robin fields nobody, so he is the one who
    // loses hit points.
    AddHero(RUSK, {6, 3});
    // A duel has no button to end the rest, so the clock is hurried to its last ten seconds.
    HurryUntil([] { return Rounds().RestTimeout <= 10; }, "the countdown");
    WaitUntil([] { return FindAll("countdown").at(0)->LocalScale().x > 5; }, "its pulse");
    EXPECT_EQ(TextOf("countdown"), "9");
    Screenshot("battle_countdown");
    // Called during the rest, so it covers the remaining countdown as well as the fight; the round
    // number rises after both.
    FinishFight();
    Wait(1);
    Screenshot("battle_duel");
    const int32_t hp = dynamic_cast<Battle::PVPSceneScript&>(Rounds()).Players[0].Hp;
    // With all 100 points left, the checks below would pass even if the header never changed.
    ASSERT_LT(hp, 100);
    EXPECT_EQ(TextOf("p1/hp value"), std::to_string(hp));
    EXPECT_FLOAT_EQ(WaitFor("p1/hp progress").GetComponent<Image>().Fill(), static_cast<float>(hp) / 100);
    EXPECT_EQ(TextOf("round number"), "2");
}

TEST_F(BattleWindow, ARivalsNameShowsOnOneLineWhateverItHolds) {
    // The length of 7 is needed because the text holds a zero, at which a plain literal would end
    // after three characters. The line break, the zero and the byte that is not valid UTF-8 each
    // turn into one replacement character.
    StartDebugBattle(DUEL, {{.Team = 0, .Name = "Robin"}, {.Team = 1, .Name = std::string("Wr\n\0en\xFF", 7)}}, 1);
    EXPECT_EQ(TextOf("p2"), "Wr\uFFFD\uFFFDen\uFFFD|100");
}

class BattleWindowShape : public BattleWindow, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(BattleWindowShape, NoControlCoversAnotherAndEveryActorHasItsBar) {
    // Set before the game starts, so the whole interface is laid out for this size.
    UseScreenSize(GetParam());
    StartDebugBattle(EASY_LEVEL);
    for (const auto& [sid, tile] : std::map<uint32_t, Quarn::HexMapPos>{
             {BRAM, {4, 3}}, {RUSK, {4, 2}}, {PIP, {0, 0}}, {WICK, {2, 4}}, {LILY, {0, 6}}}) {
        // Stars alternate with the number: 101 gives 1 + 1 = 2 and 102 gives 1 + 0 = 1.
        AddHero(sid, tile, static_cast<uint8_t>(1 + sid % 2)).Equipment.Equip(IRON_SWORD);
    }
    Hire(0);
    Wait(0.3F);
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    Screenshot("battle_rest_" + size);

    // The parts used during the rest are checked now, before the fight begins.
    ExpectApartAndOnScreen(GetParam(), {"basicInfo", "cancel rest", "rest advice", "setting", "compos button",
                                        "statistic button", "bench", "tray", "open actor shop"});

    BeginFight();
    // As many bars must be found on the screen as the pool has handed out.
    EXPECT_EQ(FindAll("HUD").size(), Window().HUDPool.ActiveCount());
    WaitUntil([] { return FindAll("HitValueTips/Damage").size() > 2; }, "some hits");
    Screenshot("battle_fight_" + size);
}

// The three sizes have the shapes 16:9, 4:3 and 20:9. The empty first argument leaves the suite
// without a prefix.
INSTANTIATE_TEST_SUITE_P(, BattleWindowShape,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)));

} // namespace
} // namespace Testing
