#pragma once

#include <cstdint>
#include <memory>

#include "battle/commands/BattleCommands.h"

namespace Game {

/// What a sensible player would do next: it fills its line-up with melee heroes in front, buys toward merges and
/// compositions, levels up, hands out items, and starts the fight when it is done. Null when there is nothing to do, as
/// in every fight.
///
/// The answer follows from the battle's state alone, so ask again only when the last command has run.
std::unique_ptr<Battle::IBattleCommandable> NextScriptedCommand(const Battle::BattleScene& scene, int32_t playerIndex);

} // namespace Game
