#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// The item slots of one actor. An item's action is done when it is put on, and undone when it is taken off.
class BattleEquipment {
public:
    explicit BattleEquipment(BattleObject& target);

    /// The slot that took the item. -1 when none is free, or the item is not one to wear.
    int32_t Equip(uint32_t sid);
    /// False when the slot is empty or does not exist.
    bool Unquip(int32_t index);
    /// Takes everything off without events.
    void Clear();

    BattleObject& Target;
    /// Item sids; 0 marks an empty slot.
    std::vector<uint32_t> Items;

private:
    void Undo(uint32_t sid);
};

} // namespace Battle
