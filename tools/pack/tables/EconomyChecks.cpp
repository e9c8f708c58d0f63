/*
 * Compares the battle settings with each other, then with the actor and item tables, and throws at
 * the first mismatch. The price lists fix how many qualities exist; the parallel lists are
 * measured against them before heroes and saleable items are scanned for a stock at each quality.
 * Gaps in stock are blamed on the settings row, an unpriced quality on the hero or item that has
 * it. Both tables must be loaded before the call.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include <fmt/core.h>

#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattleSettings.h"
#include "tools/pack/tables/TableChecks.h"
#include "tools/pack/tables/TableRow.h"

namespace Game {
namespace {

using namespace Battle;
using WeightRows = std::vector<std::vector<int32_t>>;

constexpr int64_t PERCENT = 100;

// Adds in 64 bits, so that large weights cannot overflow the total. An empty list gives 0.
int64_t Sum(const std::vector<int32_t>& weights) {
    return std::accumulate(weights.begin(), weights.end(), int64_t{0});
}

void RequireLength(const TableRow& row, std::string_view column, size_t length, size_t wanted, std::string_view unit) {
    row.Require(length == wanted, fmt::format("{} has {} entries for {} {}", column, length, wanted, unit));
}

void CheckWeights(const TableRow& row, std::string_view column, const WeightRows& rows, size_t qualityCount) {
    for (const std::vector<int32_t>& weights : rows) {
        RequireLength(row, fmt::format("a row of {}", column), weights.size(), qualityCount, "qualities");
        // The sum is tested first: an empty row sums to 0 and fails there, so min never runs on an
        // empty range. Weights 3, -1, 2 pass with a sum of 4 but fail on the minimum.
        row.Require(Sum(weights) > 0 && std::ranges::min(weights) >= 0,
                    fmt::format("a row of {} is all zeros or has a negative weight", column));
    }
}

void CheckLevels(const TableRow& row, const BattleSettings& settings) {
    const size_t levelCount = settings.LevelPopulations.size();
    const size_t qualityCount = settings.ActorQualityPrices.size();
    const WeightRows& rows = settings.LevelActorShopRefreshQualityWeights;
    row.Require(levelCount > 0, "LevelPopulations is empty");
    // The count is unsigned, so 0 - 1 would wrap to a huge number; the check above rules that out.
    // Five levels need four prices.
    RequireLength(row, "LevelUpPrice", settings.LevelUpPrice.size(), levelCount - 1, "steps between levels");
    RequireLength(row, "LevelActorShopRefreshQualityWeights", rows.size(), levelCount, "levels");
    RequireLength(row, "ActorQualityPopulations", settings.ActorQualityPopulations.size(), qualityCount, "qualities");
    CheckWeights(row, "LevelActorShopRefreshQualityWeights", rows, qualityCount);
    for (const std::vector<int32_t>& weights : rows) {
        // CheckWeights accepts 2, 1, 1, but these weights are percentages and must read 50, 25,
        // 25.
        row.Require(Sum(weights) == PERCENT, "a row of LevelActorShopRefreshQualityWeights does not add up to 100");
    }
}

void CheckItemShop(const TableRow& row, const BattleSettings& settings) {
    const size_t tierCount = settings.ItemShopRefreshPrices.size();
    row.Require(tierCount > 0, "ItemShopRefreshPrices is empty");
    RequireLength(row, "ItemShopRefreshWeights", settings.ItemShopRefreshWeights.size(), tierCount, "tiers");
    CheckWeights(row, "ItemShopRefreshWeights", settings.ItemShopRefreshWeights, settings.ItemShopSellPrices.size());
    const std::vector<int32_t>& range = settings.ItemShopRefreshCountRange;
    // The size is tested before the elements are read. The range 2, 4 passes; 3, 3 fails, as the
    // counts must differ.
    row.Require(range.size() == 2 && range[0] > 0 && range[0] < range[1],
                "ItemShopRefreshCountRange must be two rising counts above 0");
}

std::set<size_t> QualitiesOfHeroes(ImportJob& job, size_t qualityCount) {
    std::set<size_t> qualities;
    TableRow::ForEach<BattleActorConfig>(job, [&](const TableRow& row, const BattleActorConfig& config) {
        // Other actors are skipped, so their quality may lie outside the price list.
        if (BattleUtility::CheckIsHeroActorSid(config.Object.Sid)) {
            row.Require(config.Actor.Quality < qualityCount, "Quality has no price");
            qualities.insert(config.Actor.Quality);
        }
    });
    return qualities;
}

std::set<size_t> QualitiesOfSaleableItems(ImportJob& job, size_t qualityCount) {
    std::set<size_t> qualities;
    TableRow::ForEach<BattleItemData>(job, [&](const TableRow& row, const BattleItemData& item) {
        // Tested ahead of the flag, so an item that is not Saleable needs a priced quality too.
        row.Require(item.Quality < qualityCount, "Quality has no price");
        if (HasFlag(item.Type, BattleItemData::EType::Saleable)) {
            qualities.insert(item.Quality);
        }
    });
    return qualities;
}

void RequireStock(const TableRow& row, const std::set<size_t>& stocked, size_t qualityCount, std::string_view goods) {
    // With 3 qualities and a stock of 0 and 2, quality 1 fails.
    for (size_t quality = 0; quality < qualityCount; ++quality) {
        row.Require(stocked.contains(quality), fmt::format("quality {} has no {}", quality, goods));
    }
}

} // namespace

void CheckEconomy(ImportJob& job) {
    const TableRow row(job, Config<BattleSettings>::Table(), BattleSettings::SID);
    const auto& settings = row.Twin<BattleSettings>();
    CheckLevels(row, settings);
    CheckItemShop(row, settings);
    row.Require(settings.ActorEquipmentCount > 0, "ActorEquipmentCount must be above 0");

    // Neither count can be 0 here: the weight rows would then have to be empty, and CheckWeights
    // refuses those.
    const size_t heroQualities = settings.ActorQualityPrices.size();
    const size_t itemQualities = settings.ItemShopSellPrices.size();
    RequireStock(row, QualitiesOfHeroes(job, heroQualities), heroQualities, "hero");
    RequireStock(row, QualitiesOfSaleableItems(job, itemQualities), itemQualities, "saleable item");
}

} // namespace Game
