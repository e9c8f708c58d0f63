#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/players/BattlePlayerData.h"
#include "platform/scene/Component.h"

namespace Game {

/// Skips the login for a developer: as soon as the login window is open, it starts a battle with an empty account and
/// removes itself.
class DebugBattleLauncher final : public Platform::Component {
public:
    struct Settings {
        uint32_t SceneSid = 1;
        int32_t PlayerIndex = 0;
        std::vector<Battle::BattlePlayerData> PlayerDatas;
        bool InfinityFirstRestTime = false;
        bool IsDisableBattleGuide = false;
        /// Empty for a local battle.
        std::string PVPServerHost;
        int32_t PVPServerPort = 19802;
        /// 0 creates a room and logs its number.
        int64_t PVPRoomId = 0;
    };

    explicit DebugBattleLauncher(Settings settings) : mSettings(std::move(settings)) {}

protected:
    void OnUpdate() override;

private:
    Settings mSettings;
};

} // namespace Game
