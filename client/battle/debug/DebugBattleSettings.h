#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/players/BattlePlayerData.h"

namespace Game {

/// The battle that a `DebugBattleLauncher` starts.
struct DebugBattleSettings {
    uint32_t SceneSid = 1;
    int32_t PlayerIndex = 0;
    /// Empty for plain players, as many as the scene expects.
    std::vector<Battle::BattlePlayerData> PlayerDatas;
    bool InfinityFirstRestTime = false;
    bool IsDisableBattleGuide = false;
    /// Empty for a local battle.
    std::string PVPServerHost;
    int32_t PVPServerPort = 19802;
    /// 0 creates a room and logs its number.
    int64_t PVPRoomId = 0;
};

} // namespace Game
