/*
 * Runs the base tray's start first, then adds the bag and the goods as children on their own
 * nodes.
 */
#include "screens/battle/shops/BattleItemShopUI.h"

#include "screens/battle/shops/BattleItemShopBagUI.h"
#include "screens/battle/shops/BattleItemShopContentUI.h"

namespace Game {

void BattleItemShopUI::OnBegin() {
    BattleShopTrayUI::OnBegin();
    AddChild<BattleItemShopBagUI>(QUI("bag"));
    AddChild<BattleItemShopContentUI>(QUI("shop"));
}

} // namespace Game
