#pragma once

#include <cstdint>
#include <string>

#include "protocol/tables/CellValues.h"

namespace Game {

/// A luck box: a reward pool with a price.
struct LuckBoxCfg {
    uint32_t Sid = 0;
    std::string Name;
    uint32_t RewardPool = 0;
    AssetCostData Cost;
    /// For the server: how often one draw takes from the pool.
    uint8_t Count = 0;

    static constexpr auto Fields() {
        using T = LuckBoxCfg;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Name", &T::Name}, Field{3, "RewardPool", &T::RewardPool},
                          Field{4, "Cost", &T::Cost}, Field{5, "Count", &T::Count}};
    }
};

} // namespace Game
