/*
 * Gives five of the manager's methods empty bodies that ignore their arguments and change nothing.
 */
#include "client/battle/BattleManager.h"

namespace Game {

void BattleManager::Initialize() {}
void BattleManager::Reset() {}
void BattleManager::Start(uint32_t, std::span<const Battle::BattlePlayerData>, int32_t, int32_t) {}
void BattleManager::Clear() {}
void BattleManager::Update() {}

} // namespace Game
