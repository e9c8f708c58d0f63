/*
 * Follows the sids that link the game tables to each other and to the battle tables, and checks
 * the values that go with them. CheckGameTables first pairs whole tables by sid, then runs one
 * check per row, and last walks the two experience ladders. A fault throws from the row that holds
 * it, so the order decides only which fault is reported first. Tables of both kinds must be loaded
 * by then.
 */
#include <fmt/core.h>

#include "battle/actors/BattleActorConfig.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/scene/BattleSceneData.h"
#include "battle/skills/BattleSkillData.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ExpCfg.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "tools/pack/tables/TableChecks.h"
#include "tools/pack/tables/TableRow.h"

namespace Game {
namespace {

using namespace Battle;

/// Each row of T's table needs the row of the same sid in the other.
template <class T, class Other>
void RequireTwins(ImportJob& job) {
    // The record that Twin returns is dropped; the call matters because it throws when the other
    // table lacks the sid.
    TableRow::ForEach<T>(job, [](const TableRow& row, const T&) { row.Twin<Other>(); });
}

// A count of 0 passes, so a thing may be free. Param is followed as an item's sid for the Item
// type alone.
void CheckCost(const TableRow& row, const AssetCostData& cost) {
    row.Require(cost.Count >= 0, "a cost is negative");
    if (cost.Type == AssetCostData::EType::Item) {
        row.Follow<ItemCfg>("the cost's item", cost.Param);
    }
}

void CheckItem(const TableRow& row, const ItemCfg& item) {
    if (item.Type == ItemCfg::EType::Rune) {
        // The pairing in CheckGameTables runs from battle items to ItemCfg, not back, so an item
        // may have no battle row. For these two types Twin demands one.
        row.Require(HasFlag(row.Twin<BattleItemData>().Type, BattleItemData::EType::ImmediateUse),
                    "a rune must be ImmediateUse in battle");
    } else if (item.Type == ItemCfg::EType::BattleEquipable) {
        row.Require(row.Twin<BattleItemData>().CanBeEquipped(), "it is not Equipable in battle");
    }
    // A use that gives nothing would still use the pieces up.
    if (item.UseActionName == ItemCfg::ADD_ITEM) {
        // UseActionParam1 is a sid for this action, but an amount of experience for the next.
        row.Follow<ItemCfg>("UseActionParam1", item.UseActionParam1);
        row.Require(item.UseActionParam2 > 0, "UseActionParam2 gives no pieces");
    } else if (item.UseActionName == ItemCfg::ACTOR_ADD_EXP) {
        row.Require(item.UseActionParam1 > 0, "UseActionParam1 gives no experience");
    } else {
        row.Require(item.UseActionName.empty(), fmt::format("there is no use action '{}'", item.UseActionName));
    }
}

void CheckUpgrade(const TableRow& row, const EquipmentUpgradeCfg& upgrade) {
    row.Twin<ItemCfg>();
    // There is no exception for 0 here, unlike Award in CheckPlayerLevel: an upgrade must name an
    // item that exists.
    row.Follow<ItemCfg>("UpgradeToSid", upgrade.UpgradeToSid);
    for (const AssetCostData& cost : upgrade.Costs) {
        CheckCost(row, cost);
    }
}

void CheckPool(const TableRow& row, const RewardPoolCfg& pool) {
    // An empty pool or group passes, since only the rewards present are looked at.
    for (const std::vector<SidValueData>& group : pool.Rewards) {
        for (const SidValueData& reward : group) {
            row.Follow<ItemCfg>("reward", reward.Sid);
            row.Require(reward.Value > 0, fmt::format("reward {} has no weight", reward.Sid));
        }
    }
}

/// For levels and luck boxes.
template <class Offer>
void CheckOffer(const TableRow& row, const Offer& offer) {
    row.Follow<RewardPoolCfg>("RewardPool", offer.RewardPool);
    CheckCost(row, offer.Cost);
}

void CheckPlayerLevel(const TableRow& row, const PlayerExpCfg& level) {
    if (level.Award != 0) {
        row.Follow<ItemCfg>("Award", level.Award);
    }
}

template <IExpUpgradeable Level>
void CheckLadder(ImportJob& job) {
    const auto top = static_cast<uint32_t>(Config<Level>::Count());
    // Stands in for the level before the first, so its default Lv has to be 0 for the count to
    // start at 1. The lambda holds it by reference, which carries each row over to the next.
    Level below;
    TableRow::ForEach<Level>(job, [&](const TableRow& row, const Level& level) {
        row.Require(level.Lv == below.Lv + 1, "levels must count up from 1");
        // The top level is the one whose number equals the row count. Three levels with 100, 250,
        // 0 pass; with 100, 100, 0 the second fails for not rising. Rows must come in order of
        // level, and an empty table passes.
        row.Require(level.Lv == top ? level.UpgradeExp == 0 : level.UpgradeExp > below.UpgradeExp,
                    "UpgradeExp must rise, and be 0 on the last level");
        below = level;
    });
}

} // namespace

void CheckGameTables(ImportJob& job) {
    RequireTwins<BattleActorConfig, ActorViewCfg>(job);
    RequireTwins<BattleSkillData, SkillViewCfg>(job);
    RequireTwins<BattleActorCompoData, CompoViewCfg>(job);
    RequireTwins<BattleItemData, ItemCfg>(job);
    // Runs from the view to the effect: an effect may lack a view, but a view without its effect
    // fails.
    RequireTwins<EffectViewCfg, BattleEffectData>(job);
    RequireTwins<BattleLevelCfg, BattleSceneData>(job);

    TableRow::ForEach<ItemCfg>(job, &CheckItem);
    TableRow::ForEach<EquipmentUpgradeCfg>(job, &CheckUpgrade);
    TableRow::ForEach<RewardPoolCfg>(job, &CheckPool);
    TableRow::ForEach<BattleLevelCfg>(job, &CheckOffer<BattleLevelCfg>);
    TableRow::ForEach<LuckBoxCfg>(job, &CheckOffer<LuckBoxCfg>);
    TableRow::ForEach<PlayerExpCfg>(job, &CheckPlayerLevel);
    CheckLadder<PlayerExpCfg>(job);
    CheckLadder<ActorExpCfg>(job);
}

} // namespace Game
