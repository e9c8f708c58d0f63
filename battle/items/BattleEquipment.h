#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// The item slots of one actor.
class BattleEquipment {
public:
    explicit BattleEquipment(BattleObject& target) : Target(target) {}

    void Clear() { Items.clear(); }

    BattleObject& Target;
    /// 0 marks an empty slot.
    std::vector<uint32_t> Items;
};

} // namespace Battle
