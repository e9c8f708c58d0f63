#pragma once

#include <cstdint>

namespace Game {

struct AssetCostData;

/// How much the logged-in player has of a thing: 0 of everything while nobody is logged in.
class Holdings {
public:
    /// The pieces in the bag.
    static int32_t ItemCount(uint32_t sid);
    static int32_t ActorExp(uint32_t sid);
    /// The amount of whatever the cost is paid in.
    static int32_t ToPay(const AssetCostData& cost);

    /// The sid of the item that stands for what the cost is paid in.
    static uint32_t CurrencyOf(const AssetCostData& cost);
};

} // namespace Game
