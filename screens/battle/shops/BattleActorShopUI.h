#pragma once

#include <map>
#include <vector>

#include "screens/battle/IBattleUIRefreshable.h"
#include "screens/battle/shops/BattleActorBagItemUI.h"
#include "screens/battle/shops/BattleShopTrayUI.h"

namespace Game {

class BattleActorShopProductUI;
class CostBoxUI;

/// The offer of heroes, and the bench where bought ones wait. It follows the local player only while it is enabled, and
/// catches up when it is enabled again.
class BattleActorShopUI final : public BattleShopTrayUI, public IBattleUIRefreshable {
public:
    /// By slot of the offer.
    std::vector<Weak<BattleActorShopProductUI>> Products;
    /// By slot of the bench; an empty slot has no entry.
    std::map<int32_t, BattleActorBagItemUI> BagItems;
    Weak<CostBoxUI> RefreshCost;

    void RefreshData() override;

protected:
    void OnBegin() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsInTheWay() const override;
    void OnUpdate() override;

private:
    void RefreshPrice();
    void RefreshOdds();
    void SynchronizeBench();
    void ShowOnBench(int32_t index, Battle::BattlePlayerActorBagItem hero);
    void RemoveFromBench(int32_t index);

    void OnClickRefresh();
    void OnGoldChange(const Battle::PlayerGoldChangeEvent&) { RefreshPrice(); }
    void OnLevelChange(const Battle::PlayerLevelChangeEvent&) { RefreshOdds(); }
    void OnShopRefresh(const Battle::PlayerActorShopRefreshEvent&);
    void OnShopBuy(const Battle::PlayerActorShopBuyEvent& event);
    void OnBagAdd(const Battle::PlayerActorBagAddEvent& event);
    void OnBagRemove(const Battle::PlayerActorBagRemoveEvent& event) { RemoveFromBench(event.Index); }
};

} // namespace Game
