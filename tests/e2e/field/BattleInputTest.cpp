/*
 * Drives the battlefield through presses, moves, releases and clicks at screen points, then checks
 * the scene, the views, the camera and the list of commands. A drag is played as separate pointer
 * steps, so that a test can look around, remove the hero, pause or start the fight while the
 * button is still down. Weak handles tell whether an actor has been sold. The last test checks at
 * two screen widths that the pointer can reach each tile.
 */
#include "battle/commands/BattleCommander.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/HexMapRenderer.h"
#include "platform/ui/Canvas.h"
#include "tests/e2e/field/FieldFixture.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using namespace Game;

class BattleInputTest : public FieldFixture {
protected:
    static constexpr HexMapPos HOME{3, 1};
    static constexpr HexMapPos AWAY{5, 2};

    // Leaves the button down, so the caller has to release it. The pointer first shifts by one in
    // x and only then goes to the target, so the drag has a move close to where it was pressed.
    static void PickUpAndMove(HexMapPos from, HexMapPos to) {
        Player::Press(PointOf(from));
        Player::MoveTo(PointOf(from) + Vec2(1, 0));
        Player::MoveTo(PointOf(to));
    }

    // Colors is indexed like the map's tiles, so an index turns straight into a position. Anything
    // but all ones counts as tinted.
    static std::vector<HexMapPos> TintedTiles() {
        std::vector<HexMapPos> tiles;
        const auto& colors = BattleManager::HexMapRenderer().Colors;
        for (int32_t i = 0; i < std::ssize(colors); ++i) {
            if (colors[i] != Platform::Vec4(1)) {
                tiles.push_back(Scene().Map.IndexToPos(i));
            }
        }
        return tiles;
    }

    static Vec2 CameraPoint() {
        const Platform::Vec3 position = BattleCamera::Inst->GetNode().Position();
        return {position.x, position.z};
    }
};

TEST_F(BattleInputTest, ADragMovesSwapsAndSellsAHero) {
    StartBattle();
    const Weak<BattleActor> knight = &AddHero(BRAM, HOME);
    const Weak<BattleActor> archer = &AddHero(PIP, {2, 3});
    Settle();
    const Vec2 camera = CameraPoint();

    PickUpAndMove(HOME, AWAY);
    Wait(0.4F);
    Screenshot("field_drag");
    EXPECT_EQ(TintedTiles(), std::vector{AWAY});
    // In mid-drag only the view stands over the new tile; the actor itself keeps HOME until after
    // the release.
    EXPECT_FLOAT_EQ(ViewOf(*knight).GetNode().Position().x, Scene().Map.MapToWorldPos(AWAY).X);
    EXPECT_EQ(knight->MapPosition(), HOME);
    Player::Release(PointOf(AWAY));
    Settle();
    EXPECT_EQ(knight->MapPosition(), AWAY);
    EXPECT_TRUE(TintedTiles().empty());

    Drag(PointOf(AWAY), PointOf({2, 3}));
    EXPECT_EQ(archer->MapPosition(), AWAY);

    // The swap has put the archer on AWAY, so this picks up the archer and not the knight. With
    // the pointer at {-2, 3} its view is scaled to nothing.
    PickUpAndMove(AWAY, {-2, 3});
    EXPECT_EQ(ViewOf(*archer).GetNode().LocalScale().x, 0);
    Wait(0.4F);
    const Vec2 sellArea = CenterOf(WaitFor("actor sell/bg"));
    Player::MoveTo(sellArea);
    Player::Release(sellArea);
    Settle();
    EXPECT_FALSE(archer);
    EXPECT_TRUE(knight);
    EXPECT_EQ(CameraPoint(), camera);
}

TEST_F(BattleInputTest, ADragEndsWithoutACommandWhenItsHeroOrItsRestDoes) {
    StartBattle();
    AddHero(BRAM, HOME);
    const BattleActor& archer = AddHero(PIP, {2, 3});
    Settle();

    PickUpAndMove(HOME, AWAY);
    // Slot 0 is the hero that is being held, so the release finds nobody to place.
    BattleManager::SelfPlayer().RemoveFightingActor(0, true);
    Player::Release(PointOf(AWAY));
    Settle();
    EXPECT_TRUE(TintedTiles().empty());
    EXPECT_FALSE(IsShown("actor sell"));

    PickUpAndMove({2, 3}, AWAY);
    BattleManager::Pause();
    Player::Release(PointOf(AWAY));
    BattleManager::Resume();
    Step();
    EXPECT_FALSE(BattleManager::Raycaster().Target);

    PickUpAndMove({2, 3}, {-2, 3});
    // The fight starts while the hero is held and shrunk. Its view must return to full scale, and
    // the release that comes later must not give a command.
    Scene().Script->Fire();
    Step();
    Player::Release(PointOf(AWAY));
    Step(2);
    EXPECT_EQ(ViewOf(archer).GetNode().LocalScale().x, 1);
    EXPECT_TRUE(Scene().Commander->AllCommands.empty());
}

TEST_F(BattleInputTest, TheBoxOfAHeroSellsThatHeroWhereverItStandsInTheLineUpByThen) {
    StartBattle();
    AddHero(BRAM, {2, 3});
    const Weak<BattleActor> archer = &AddHero(PIP, HOME);
    const Weak<BattleActor> mage = &AddHero(WICK, AWAY);
    Settle();

    // On the body, which hides the tile behind it.
    ClickAt(BattleCamera::Cam().WorldToScreenPoint(ViewOf(*archer).GetNode().Position() + Platform::Vec3(0, 1.1F, 0)));
    WaitForText("Sell ");
    // The archer moves from slot 1 to slot 0 and the mage from 2 to 1. A box that had kept the
    // number 1 would now sell the mage.
    BattleManager::SelfPlayer().RemoveFightingActor(0, true);
    ClickText("Sell ");
    EXPECT_FALSE(archer);
    EXPECT_TRUE(mage);
}

TEST_F(BattleInputTest, TheOpponentsHeroCanBeLookedAtButNotMovedOrSold) {
    StartBattle(DUEL, {{.Team = 0}, {.Team = 1}});
    const BattleActor& foe = AddHeroOf(1, BRAM, AWAY);
    Settle();

    ClickAt(PointOf(AWAY));
    ASSERT_TRUE(AllModuleDefines::MsgBox().IsOpen());
    EXPECT_FALSE(ShowsText("Sell "));
    AllModuleDefines::MsgBox().CloseUI();
    Wait(0.5F);

    Drag(PointOf(AWAY), PointOf(HOME));
    EXPECT_EQ(foe.MapPosition(), AWAY);
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    EXPECT_TRUE(Scene().Commander->AllCommands.empty());
}

TEST_F(BattleInputTest, ADragOnTheGroundPansTheCameraWithinItsLimits) {
    StartBattle();
    const Vec2 start = CameraPoint();
    // The camera moves against the pointer: 64 less in x gives +1, and 18 more in y gives -0.5.
    Drag({640, 360}, {576, 378});
    EXPECT_NEAR(CameraPoint().x, start.x + 1, 1e-3F);
    EXPECT_NEAR(CameraPoint().y, start.y - 0.5F, 1e-3F);

    Drag({300, 300}, {1200, 700});
    EXPECT_EQ(CameraPoint(), BattleCamera::Inst->LimitMin);
    Player::MoveTo({100, 100});
    EXPECT_EQ(CameraPoint(), BattleCamera::Inst->LimitMin);
}

// With nobody to watch, a player pans about; the shop that opens with the rest would then hide the field.
TEST_F(BattleInputTest, ARestBringsBackTheCameraThatTheFightPanned) {
    StartBattle();
    const Vec2 start = CameraPoint();
    BeginFight();
    Drag({300, 300}, {1200, 700});
    // Without a real pan the comparison at the end would prove nothing.
    ASSERT_NE(CameraPoint(), start);

    FinishFight();
    ASSERT_TRUE(Rounds().IsResting());
    EXPECT_EQ(CameraPoint(), start);
}

class BattleFramingTest : public FieldFixture, public testing::WithParamInterface<int> {};

TEST_P(BattleFramingTest, EveryTileIsOnTheScreenAndFreeOfTheInterface) {
    const glm::ivec2 size(GetParam(), 720);
    UseScreenSize(size);
    StartBattle();
    for (int32_t i = 0; i < std::ssize(Scene().Map.Tiles()); ++i) {
        const HexMapPos tile = Scene().Map.IndexToPos(i);
        const Vec2 point = PointOf(tile);
        SCOPED_TRACE(tile.ToString());
        // A point that clamping leaves unchanged lies on the screen. The two checks after it make
        // sure that it leads back to the same tile and that no interface node covers it.
        EXPECT_EQ(point, glm::clamp(point, Vec2(0), Vec2(size)));
        EXPECT_EQ(BattleObjectRaycaster::TryScreenPosToHexMap(false, point), tile);
        EXPECT_EQ(Platform::Canvas::Current()->NodeAt(point), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(FromFourByThreeToTwentyByNine, BattleFramingTest, testing::Values(960, 1600));

} // namespace
} // namespace Testing
