#pragma once

#include <cstdint>
#include <vector>

#include "battle/players/BattlePlayerData.h"

namespace Battle {

/// As many players as the scene's script expects, each in its own team and with nothing from an account.
std::vector<BattlePlayerData> PlainPlayers(uint32_t sceneSid);

} // namespace Battle
