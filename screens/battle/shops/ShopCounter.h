#pragma once

#include <cstdint>
#include <string_view>

#include "battle/commands/BattleCommands.h"

namespace Game {

class UIScript;

/// What the panels of both shops share: a hero's worth, the check of the player's purse, and their sounds.
class ShopCounter {
public:
    /// Entries of the name table of both shops' layouts.
    static constexpr std::string_view COIN_SOUND = "coin sound";
    static constexpr std::string_view SHUFFLE_SOUND = "shuffle sound";

    static uint8_t HeroQuality(uint32_t sid);
    static int32_t HeroSellValue(uint32_t sid, uint8_t star);

    /// Whether the local player can pay. If not, the gold in the panel's window flashes.
    static bool CheckGold(const UIScript& panel, int32_t price);
    /// For the local player.
    static void PushItemCommand(Battle::PlayerItemShopCommand::EType type, int32_t param1, int64_t param2 = 0);

    /// Plays the clip of that name in the panel's name table.
    static void PlaySound(const UIScript& panel, std::string_view name);
};

} // namespace Game
