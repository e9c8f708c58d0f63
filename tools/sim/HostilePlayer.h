#pragma once

#include <cstdint>
#include <memory>

#include "base/math/FRandom.h"
#include "battle/commands/BattleCommands.h"

namespace Game {

/// Makes up commands of every kind, for any player and with any index, to show that none can break a battle. Most
/// values are plausible, so that many commands get past the first check. It has a generator of its own.
class HostilePlayer {
public:
    explicit HostilePlayer(int32_t seed);

    /// Null at most steps. How often it strikes depends on the seed.
    std::unique_ptr<Battle::IBattleCommandable> Next(const Battle::BattleScene& scene);

private:
    std::unique_ptr<Battle::IBattleCommandable> MakeItemCommand(const Battle::BattleScene& scene, int32_t player);
    /// Mostly below `count`.
    int32_t Index(int64_t count);
    Quarn::HexMapPos Tile(const Battle::BattleScene& scene);
    int64_t Target(const Battle::BattleScene& scene);
    bool OneIn(int32_t count) { return mRandom.NextInt(0, count) == 0; }

    Quarn::FRandom mRandom;
    /// The mean number of steps between two commands.
    int32_t mInterval;
};

} // namespace Game
