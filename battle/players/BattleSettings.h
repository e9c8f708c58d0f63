#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// The numbers of the economy: the one row of its table.
struct BattleSettings {
    static constexpr uint32_t SID = 1;

    /// These two are by hero quality.
    std::vector<int32_t> ActorQualityPrices;
    std::vector<int32_t> ActorQualityPopulations;
    /// By player level, the percentage of each hero quality in an offer.
    std::vector<std::vector<int32_t>> LevelActorShopRefreshQualityWeights;
    std::vector<int32_t> LevelPopulations;
    /// From each level to the next.
    std::vector<int32_t> LevelUpPrice;
    int32_t ActorShopRefreshPrice = 0;
    /// The share of the price that selling returns, in ten-thousandths.
    int32_t SellDiscount = 0;
    /// By shop tier.
    std::vector<int32_t> ItemShopRefreshPrices;
    /// What the shop asks, by item quality.
    std::vector<int32_t> ItemShopSellPrices;
    /// By shop tier, the weight of each item quality in an offer.
    std::vector<std::vector<int32_t>> ItemShopRefreshWeights;
    /// The fewest items of an offer, and one more than the most.
    std::vector<int32_t> ItemShopRefreshCountRange;
    int32_t ActorEquipmentCount = 0;

    static constexpr auto Fields() {
        using T = BattleSettings;
        return std::tuple{Field{1, "ActorQualityPrices", &T::ActorQualityPrices},
                          Field{2, "ActorQualityPopulations", &T::ActorQualityPopulations},
                          Field{3, "LevelActorShopRefreshQualityWeights", &T::LevelActorShopRefreshQualityWeights},
                          Field{4, "LevelPopulations", &T::LevelPopulations},
                          Field{5, "LevelUpPrice", &T::LevelUpPrice},
                          Field{6, "ActorShopRefreshPrice", &T::ActorShopRefreshPrice},
                          Field{7, "SellDiscount", &T::SellDiscount},
                          Field{8, "ItemShopRefreshPrices", &T::ItemShopRefreshPrices},
                          Field{10, "ItemShopRefreshWeights", &T::ItemShopRefreshWeights},
                          Field{11, "ItemShopRefreshCountRange", &T::ItemShopRefreshCountRange},
                          Field{9, "ItemShopSellPrices", &T::ItemShopSellPrices},
                          Field{12, "ActorEquipmentCount", &T::ActorEquipmentCount}};
    }

    /// The settings in force. The first call after the tables were loaded takes the row out of its table.
    static BattleSettings& G();

    /// The highest player level for which there is both a population and a row of weights.
    int32_t MaxLevel() const;
};

} // namespace Battle
