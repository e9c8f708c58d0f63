/*
 * Sums the weights of each group, draws a number up to that sum and walks the group to the entry
 * it falls on.
 */
#include "protocol/tables/RewardPoolCfg.h"

#include "base/math/FRandom.h"

namespace Game {

std::vector<uint32_t> RewardPoolCfg::CreateRewards() const {
    std::vector<uint32_t> sids;
    sids.reserve(Rewards.size());
    for (const std::vector<SidValueData>& group : Rewards) {
        int32_t sum = 0;
        for (const SidValueData& entry : group) {
            sum += entry.Value;
        }
        sids.push_back(Pick(group, Quarn::FRandom::FastInt(0, sum)));
    }
    return sids;
}

uint32_t RewardPoolCfg::Pick(const std::vector<SidValueData>& group, int32_t draw) {
    for (const SidValueData& entry : group) {
        if (entry.Value >= draw) {
            return entry.Sid;
        }
        // With weights 30 and 70, a draw of 45 goes on as 15, which the second entry covers.
        draw -= entry.Value;
    }
    return 0;
}

} // namespace Game
