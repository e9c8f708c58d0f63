#pragma once

#include "screens/battle/shops/BattleShopTrayUI.h"

namespace Game {

/// The tray that holds the goods of the item shop and the player's bag of items.
class BattleItemShopUI final : public BattleShopTrayUI {
public:
    /// Set while an item is being dragged.
    bool IsHide = false;

protected:
    void OnBegin() override;
    bool IsInTheWay() const override { return IsHide; }
};

} // namespace Game
