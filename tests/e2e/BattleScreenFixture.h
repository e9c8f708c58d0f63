#pragma once

#include "base/map/HexMapPos.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "tests/e2e/GameFixture.h"

namespace Game {
class BattleUI;
}

namespace Testing {

/// A battle on the screen, and the moves of its player.
class BattleScreenFixture : public GameFixture {
protected:
    static constexpr uint32_t BRAM = 101;
    static constexpr uint32_t WICK = 102;
    static constexpr uint32_t LILY = 103;
    static constexpr uint32_t RUSK = 104;
    static constexpr uint32_t PIP = 105;
    static constexpr uint32_t DUEL = 2;
    static constexpr uint32_t EASY_LEVEL = 3;

    /// Without a login, and always with the same seed.
    void StartDebugBattle(uint32_t sceneSid, std::vector<Battle::BattlePlayerData> players = {{}},
                          int32_t selfPlayerIndex = 0);
    /// From the home window, through the level selection.
    void StartLevelFromHome();
    void WaitForBattle();

    static Game::BattleUI& Window();
    static Battle::BattlePlayer& Self();
    static Battle::SceneScript& Rounds();
    /// In pixels.
    static Vec2 PointOf(Quarn::HexMapPos tile);
    /// Puts a hero on the field behind the interface's back.
    static Battle::BattleActor& AddHero(uint32_t sid, Quarn::HexMapPos tile, uint8_t star = 1);

    void Hire(int slot);
    /// Drags the bench's first hero.
    void Deploy(Quarn::HexMapPos tile);
    void BeginFight();
    /// Until the next rest, or the end of the battle.
    void FinishFight();
    /// Fights every round that is left, and waits until the result can be clicked away.
    void FightToTheEnd();
    void GoHome();

    void ExpectApartAndOnScreen(glm::ivec2 screenSize, const std::vector<std::string>& elements);
};

} // namespace Testing
