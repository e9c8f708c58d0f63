#pragma once

#include <cstdint>

#include "protocol/account/PlayerData.h"
#include "protocol/tables/CellValues.h"

namespace Game {

/// What a player owns, with the currencies treated as the items that stand for them. Amounts stop at the largest
/// number and never go below 0.
class Inventory {
public:
    explicit Inventory(PlayerData& player) : mPlayer(player) {}

    /// The item that a price is asked in.
    static uint32_t SidOf(const AssetCostData& cost);

    int32_t CountOf(uint32_t sid) const;

    /// Sid 0 is no item, and gives nothing.
    void Give(uint32_t sid, int64_t count);
    void GiveHeroExp(uint32_t heroSid, int64_t exp);

    /// Throws a `Refusal` when the player has too little.
    void Pay(const AssetCostData& cost);

private:
    int32_t* CurrencyOf(uint32_t sid) const;
    void SetCount(uint32_t sid, int32_t count);

    PlayerData& mPlayer;
};

} // namespace Game
