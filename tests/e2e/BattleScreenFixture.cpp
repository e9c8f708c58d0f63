/*
 * Gives battle tests their ways into a battle and the moves of its player. A battle starts
 * directly from given players or through the home window, and both ways end in WaitForBattle.
 * Hire, Deploy and BeginFight then act through the interface, while AddHero and the accessors
 * reach into the battle's own objects. The accessors dereference the running battle or its window,
 * so they are for use after the start.
 */
#include "tests/e2e/BattleScreenFixture.h"

#include <map>

#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/EngineQuarnHelperExtensionMethods.h"
#include "platform/ui/Rect.h"
#include "screens/battle/BattleUI.h"

namespace Testing {

using namespace Game;

void BattleScreenFixture::StartDebugBattle(uint32_t sceneSid, std::vector<Battle::BattlePlayerData> players,
                                           int32_t selfPlayerIndex) {
    constexpr int32_t SEED = 7;
    StartGame();
    BattleManager::Start(sceneSid, players, selfPlayerIndex, SEED);
    WaitForBattle();
}

void BattleScreenFixture::StartLevelFromHome() {
    Click("battle level");
    Click("start");
    WaitForBattle();
}

void BattleScreenFixture::WaitForBattle() {
    // The battle reports its start first; settling afterwards lets the interface come to rest
    // before a test clicks on it.
    WaitUntil(&BattleManager::HasStartedUp, "the battle");
    Settle();
}

BattleUI& BattleScreenFixture::Window() {
    return *AllModuleDefines::BattleUI().UI();
}

Battle::BattlePlayer& BattleScreenFixture::Self() {
    return BattleManager::SelfPlayer();
}

Battle::SceneScript& BattleScreenFixture::Rounds() {
    return *BattleManager::Scene()->Script;
}

Platform::Vec2 BattleScreenFixture::PointOf(Quarn::HexMapPos tile) {
    // The tile's place on the flat map becomes a point on the ground, which the camera then
    // projects, so the result changes with the camera.
    const Platform::Vec3 ground = Quarn::ToEngineVec3XZ(BattleManager::Scene()->Map.MapToWorldPos(tile));
    return BattleCamera::Cam().WorldToScreenPoint(ground);
}

Battle::BattleActor& BattleScreenFixture::AddHero(uint32_t sid, Quarn::HexMapPos tile, uint8_t star) {
    Battle::BattlePlayerFightActorData hero{.Sid = sid, .Star = star, .Pos = tile};
    Self().AddFightingActor(hero);
    // The hero is looked up by the Uid that the data holds after the call above, so the adding has
    // to come first.
    return Self().GetFightingActor(Self().FightingActorIndexOf(hero.Uid));
}

void BattleScreenFixture::Hire(int slot) {
    Click("product " + std::to_string(slot) + "/buy");
}

void BattleScreenFixture::Deploy(Quarn::HexMapPos tile) {
    // Waits for a hero on the bench, so one must have been hired before.
    Drag(CenterOf(WaitFor("bagContent/click")), PointOf(tile));
}

void BattleScreenFixture::BeginFight() {
    Click("cancel rest");
}

void BattleScreenFixture::FinishFight() {
    // Read before the wait, which ends when the number rises. Called in round 1 it returns in
    // round 2 or at the end of the battle; called after the fight it would wait for another one.
    const int32_t round = Rounds().RoundIndex;
    HurryUntil([round] { return Rounds().RoundIndex > round || Rounds().IsOver(); }, "the end of the fight");
    Settle();
}

void BattleScreenFixture::FightToTheEnd() {
    while (!Rounds().IsOver()) {
        BeginFight();
        FinishFight();
    }
    // A result ignores clicks at first, so GoHome would click in vain without this pause.
    Wait(1.5F);
}

void BattleScreenFixture::GoHome() {
    Click("over/tips");
    WaitFor("battle level");
}

void BattleScreenFixture::ExpectApartAndOnScreen(glm::ivec2 screenSize, const std::vector<std::string>& elements) {
    std::map<std::string, Platform::Box> placed;
    for (const std::string& element : elements) {
        const Platform::Box box = Platform::Rect::Of(WaitFor(element)).ScreenBox();
        // Edges count as on the screen, so an element may lie flush with the border.
        EXPECT_TRUE(all(greaterThanEqual(box.Min, Vec2(0))) && all(lessThanEqual(box.Max, Vec2(screenSize))))
            << element;
        // Compares with the elements placed so far, so each pair is checked once.
        for (const auto& [name, other] : placed) {
            // Boxes overlap when each begins before the other ends on both axes. Touching is
            // allowed: 0 to 100 and 100 to 200 do not overlap, because 100 is not less than 100.
            EXPECT_FALSE(all(lessThan(box.Min, other.Max)) && all(lessThan(other.Min, box.Max)))
                << element << " and " << name;
        }
        placed.emplace(element, box);
    }
}

} // namespace Testing
