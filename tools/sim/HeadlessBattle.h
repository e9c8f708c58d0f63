#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/players/BattlePlayerData.h"

namespace Game {

/// With the tables and the commands, this is all that decides a battle.
struct BattleSetup {
    uint32_t SceneSid = 0;
    int32_t Seed = 0;
    std::vector<Battle::BattlePlayerData> Players;

    /// With as many plain players as the scene's script expects.
    static BattleSetup For(uint32_t sceneSid, int32_t seed);
};

struct BattleOutcome {
    uint32_t Frames = 0;
    uint8_t Winner = 0;
    /// Of the state after every step.
    uint64_t Hash = 0;
    /// Each logged command as its frame, a `VInt`, and its wire form.
    std::vector<uint8_t> CommandLog;

    friend bool operator==(const BattleOutcome&, const BattleOutcome&) = default;
};

/// Plays a battle to its end with a scripted player on each side, and perhaps a hostile one besides. It throws what a
/// step throws, and an `Error` when the battle has not ended after an hour of its own time.
BattleOutcome PlayBattle(const BattleSetup& setup, bool isHostile = false);

/// The same with no input but a log.
BattleOutcome ReplayBattle(const BattleSetup& setup, std::span<const uint8_t> commandLog);

} // namespace Game
