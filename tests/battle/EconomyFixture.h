#pragma once

#include <string>

#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "tests/battle/BattleFixture.h"

namespace Battle {

/// The arena with rounds and players. Its heroes and enemies are dummies, so a test decides who dies and when. A hero
/// of quality 0 costs 1 gold and 1 population, one of quality 1 costs 3 and 2; a new player has room for 6.
class EconomyFixture : public BattleFixture {
protected:
    static constexpr uint32_t HERO_A = 101;
    static constexpr uint32_t HERO_B = 102;
    static constexpr uint32_t HERO_C = 103;
    static constexpr uint32_t RARE_HERO = 104;
    /// An effect that does nothing but be there.
    static constexpr uint32_t MARK = 2001;
    static constexpr uint32_t ROUNDS_SID = 901;
    static constexpr int32_t REST_STEPS = 300;
    static constexpr int32_t ROUND_PAY = 5;
    static constexpr HexMapPos BASE_TILE{0, 5};

    EconomyFixture();

    /// The base and every enemy are `DUMMY_SID`, unless the fields say otherwise. Waves appear at three points.
    void StartPve(const std::string& fields = "[Enemys:9000#9000]", const BattlePlayerData& player = {});
    void StartPvp();

    BattlePlayer& Player(int32_t index = 0) { return *Scene().Players.at(index); }
    SceneScript& Rounds() { return *Scene().Script; }

    /// Without paying, merging or minding the population.
    BattleActor& Place(uint32_t sid, HexMapPos tile, int32_t player = 0);
    static void Kill(BattleObject& actor);
    void KillTeam(uint8_t team);
    /// Steps until the next rest begins or the battle is over.
    void FinishRound();
};

} // namespace Battle
