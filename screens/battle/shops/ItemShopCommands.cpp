/*
 * Puts the local player's index, narrowed to eight bits, into a shop command and hands it to the
 * battle manager.
 */
#include "screens/battle/shops/ItemShopCommands.h"

#include "client/battle/BattleManager.h"

namespace Game {

void PushItemShopCommand(EItemShopCommand type, int32_t param1, int64_t param2) {
    const auto playerIndex = static_cast<uint8_t>(BattleManager::SelfPlayerIndex());
    BattleManager::PushCommand(Battle::PlayerItemShopCommand(type, playerIndex, param1, param2));
}

} // namespace Game
