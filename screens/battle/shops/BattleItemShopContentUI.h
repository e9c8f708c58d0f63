#pragma once

#include <vector>

#include "battle/events/PlayerEvents.h"
#include "client/panels/UIScript.h"

namespace Game {

class CostBoxUI;
class ItemBoxUI;
class ShopItemBoxUI;

/// The goods of the item shop, and the tiers at which a new offer can be bought. Bought goods stay, marked as sold,
/// until the next offer.
class BattleItemShopContentUI final : public UIScript {
protected:
    void OnBegin() override;

private:
    int32_t Tier() const;
    void RefreshTier();
    void RebuildGoods();
    ShopItemBoxUI& AddGoods(int32_t slot, uint32_t sid);
    void OpenInfo(const ItemBoxUI& item, int32_t slot);
    void Buy(int32_t slot);

    void OnClickRefresh();
    void OnSelectTier(FUIToggle&) { RefreshTier(); }
    void OnGoldChange(const Battle::PlayerGoldChangeEvent&) { RefreshTier(); }
    void OnShopRefresh(const Battle::PlayerItemShopRefreshEvent&);
    void OnShopBuy(const Battle::PlayerItemShopBuyEvent& event);

    Weak<Node> mContainerUI;
    Weak<UIAssetConfig> mItemBoxUI;
    Weak<FUIToggleRoot> mRefreshQualityUI;
    Weak<FUIButton> mCombineUI;
    Weak<CostBoxUI> mRefreshCost;
    /// By slot of the offer; absent for one that was empty.
    std::vector<Weak<ShopItemBoxUI>> mSellingItems;
};

} // namespace Game
