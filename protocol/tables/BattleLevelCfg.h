#pragma once

#include <cstdint>
#include <string>

#include "protocol/tables/CellValues.h"

namespace Game {

/// What a level costs and what winning it earns. It shares its sid with the battle scene that it plays.
struct BattleLevelCfg {
    uint32_t Sid = 0;
    std::string Name;
    uint32_t RewardPool = 0;
    int32_t RewardActorExp = 0;
    int32_t RewardPlayerExp = 0;
    AssetCostData Cost;

    static constexpr auto Fields() {
        using T = BattleLevelCfg;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "Name", &T::Name},
                          Field{3, "RewardPool", &T::RewardPool},
                          Field{4, "RewardActorExp", &T::RewardActorExp},
                          Field{5, "RewardPlayerExp", &T::RewardPlayerExp},
                          Field{6, "Cost", &T::Cost}};
    }
};

} // namespace Game
