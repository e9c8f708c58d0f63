#pragma once

#include <cstdint>
#include <vector>

#include "protocol/tables/CellValues.h"

namespace Game {

/// Weighted rewards in groups, each of which gives one.
struct RewardPoolCfg {
    uint32_t Sid = 0;
    /// The groups; an entry is an item with its weight.
    std::vector<std::vector<SidValueData>> Rewards;

    /// Draws an item sid from each group; 0 for an empty one.
    std::vector<uint32_t> CreateRewards() const;

    /// The entry that a draw from 0 up to the sum of the weights falls on. A draw on a border goes to the earlier
    /// entry.
    static uint32_t Pick(const std::vector<SidValueData>& group, int32_t draw);

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &RewardPoolCfg::Sid}, Field{2, "Rewards", &RewardPoolCfg::Rewards}};
    }
};

} // namespace Game
