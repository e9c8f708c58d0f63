#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/battle/debug/DebugBattleSettings.h"

namespace Game {

/// What one run of the game is started with. What is left empty stays as the first scene has it.
struct GameOptions {
    /// The folder in which the shipped "GameRes" lies.
    std::string ShippedDirectory;
    /// For preferences and downloads.
    std::string DataDirectory;
    std::optional<int32_t> ConfigureIndex;
    std::string ServerHost;
    std::optional<int32_t> ServerPort;
    std::string AssetCDN;
    /// A battle to start in place of the login.
    std::optional<DebugBattleSettings> DebugBattle;
};

} // namespace Game
