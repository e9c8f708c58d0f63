#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

class BattleEquipment;
struct BattleItemData;

/// A player's offer of items, and what the player does with the items in `Data.Items`. A "slot" is a place in the
/// offer, a "position" one in the player's list. Any index is safe to pass: an operation that answers false has changed
/// nothing.
class BattlePlayerItemShop {
public:
    explicit BattlePlayerItemShop(BattlePlayer& player) : Player(player) {}

    /// By quality, the sids of the items that can be offered, in table order.
    static const std::vector<std::vector<uint32_t>>& StoreQualityItems();
    /// By tier, the sum of its weights.
    static const std::vector<int32_t>& RefreshTotalWeights();

    /// Uses up the items that act at once, and draws the first offer. The player calls it when it is built.
    void Open();

    /// A new offer, with at most one item of the highest quality and as a rule at most three of the next. A large one
    /// has an item of the quality that matches the tier.
    void Refresh(int32_t tier);
    bool GoldRefresh(int32_t tier);

    bool Buy(int32_t slot);
    bool Sell(int32_t position);
    /// `param` is the uid of the target, for an item that needs one.
    bool Use(int32_t position, int64_t param);
    bool Equip(int32_t position, int32_t fighterIndex);
    bool Unequip(int32_t equipmentSlot, int32_t fighterIndex);

    void Describe(BattleStateWriter& writer) const;

    BattlePlayer& Player;
    /// Item sids; 0 marks an empty slot.
    std::vector<uint32_t> SellingItems;

private:
    const BattleItemData* ItemAt(int32_t position) const;
    BattleEquipment* EquipmentOf(int32_t fighterIndex) const;
    bool TryApply(const BattleItemData& item, int64_t param);
    void AddItem(uint32_t sid);
    void EraseItem(int32_t position);
    void RemoveItem(int32_t position);
};

} // namespace Battle
