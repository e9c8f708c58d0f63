#pragma once

#include <cstdint>

#include "battle/commands/BattleCommands.h"

namespace Game {

using EItemShopCommand = Battle::PlayerItemShopCommand::EType;

/// Sends a command of the goods or the bag in the local player's name.
void PushItemShopCommand(EItemShopCommand type, int32_t param1, int64_t param2 = 0);

} // namespace Game
