/*
 * Runs a player's trade in items: it draws weighted offers, moves sids between the offer, the
 * player's list and a hero's equipment, and applies item actions. `Open` has to come first,
 * because it sizes `SellingItems`, and `Refresh` fills no more slots than that. The operations
 * test everything that can refuse before they change the list, and report changes as events. Item
 * groups and weight totals are derived from the configuration and shared by all shops.
 */
#include "battle/items/BattlePlayerItemShop.h"

#include <algorithm>
#include <numeric>

#include "base/math/MathEx.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/core/HasIndex.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/players/BattleSettings.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigCache.h"

namespace Battle {
namespace {

constexpr int32_t MAX_OF_HIGHEST_QUALITY = 1;
constexpr int32_t MAX_OF_SECOND_QUALITY = 3;
/// From this size on, an offer has an item of its tier's quality.
constexpr int32_t LARGE_OFFER_COUNT = 7;

// The number of sell prices sets the number of qualities: five prices allow 0 to 4, and a saleable
// item of quality 5 makes `at` throw.
std::vector<std::vector<uint32_t>> GroupSaleableItems() {
    std::vector<std::vector<uint32_t>> items(BattleSettings::G().ItemShopSellPrices.size());
    for (const auto [sid, item] : Config<BattleItemData>::GetIterator()) {
        if (HasFlag(item.Type, BattleItemData::EType::Saleable)) {
            items.at(item.Quality).push_back(sid);
        }
    }
    return items;
}

// The totals are the exclusive upper bound of the draw in `Refresh`: weights 70, 25 and 5 give
// 100, so draws run from 0 to 99.
std::vector<int32_t> SumTierWeights() {
    std::vector<int32_t> totals;
    for (const std::vector<int32_t>& weights : BattleSettings::G().ItemShopRefreshWeights) {
        totals.push_back(std::accumulate(weights.begin(), weights.end(), 0));
    }
    return totals;
}

/// Lowers a rare quality by one step when the offer has its share of that already.
int32_t LimitQuality(int32_t quality, const std::vector<int32_t>& qualityCounts) {
    // The step down is not checked again. With five qualities and counts 0, 0, 0, 3, 1, a drawn 4
    // becomes 3 and makes a fourth item of that quality.
    const auto highest = static_cast<int32_t>(qualityCounts.size()) - 1;
    const bool isUsedUp = (quality == highest && qualityCounts[quality] >= MAX_OF_HIGHEST_QUALITY) ||
                          (quality == highest - 1 && qualityCounts.at(quality) >= MAX_OF_SECOND_QUALITY);
    return isUsedUp && quality > 0 ? quality - 1 : quality;
}

uint32_t DrawItem(Quarn::FRandom& random, int32_t quality) {
    const std::vector<uint32_t>& sids = BattlePlayerItemShop::StoreQualityItems().at(quality);
    const int32_t index = random.NextInt(0, static_cast<int32_t>(sids.size()));
    // A quality without saleable items yields 0, which leaves the slot empty.
    return sids.empty() ? 0 : sids[index];
}

} // namespace

const std::vector<std::vector<uint32_t>>& BattlePlayerItemShop::StoreQualityItems() {
    static Quarn::ConfigCache cache(&GroupSaleableItems);
    return cache.Get();
}

const std::vector<int32_t>& BattlePlayerItemShop::RefreshTotalWeights() {
    static Quarn::ConfigCache cache(&SumTierWeights);
    return cache.Get();
}

void BattlePlayerItemShop::Open() {
    // The upper end of the range is exclusive, so a range of 4 to 9 needs 8 slots. The lower limit
    // of 0 keeps a small setting from asking for a negative size.
    SellingItems.assign(std::max(BattleSettings::G().ItemShopRefreshCountRange.at(1) - 1, 0), 0);
    // Runs backward so that an erased item shifts only positions already visited. An item whose
    // action cannot be done stays in the list, and the ones used up go without a remove event.
    for (auto position = static_cast<int32_t>(Player.Data.Items.size()); position-- > 0;) {
        const BattleItemData* item = ItemAt(position);
        if (item != nullptr && HasFlag(item->Type, BattleItemData::EType::ImmediateUse) && TryApply(*item, 0)) {
            EraseItem(position);
        }
    }
    Refresh(0);
}

void BattlePlayerItemShop::Refresh(int32_t tier) {
    const BattleSettings& settings = BattleSettings::G();
    Quarn::FRandom& random = Player.Scene.Random;
    // `at` rejects a tier without weights here, which is what allows the unchecked index into the
    // same rows in the loop.
    const int32_t totalWeight = RefreshTotalWeights().at(tier);
    const std::vector<int32_t>& countRange = settings.ItemShopRefreshCountRange;
    const int32_t count = random.NextInt(countRange.at(0), countRange.at(1));

    std::vector<int32_t> qualityCounts(settings.ItemShopSellPrices.size());
    // Slots past the drawn count stay empty: with 8 slots and a count of 5, the last three hold 0.
    std::ranges::fill(SellingItems, 0);
    for (int32_t slot = 0; slot < count && HasIndex(SellingItems, slot); ++slot) {
        const int32_t draw = random.NextInt(0, totalWeight);
        const int32_t drawnQuality = Quarn::MathEx::WeightsRandom(draw, settings.ItemShopRefreshWeights[tier]);
        const int32_t quality = LimitQuality(drawnQuality, qualityCounts);
        // Counts the quality after limiting, and also when `DrawItem` found nothing to offer.
        ++qualityCounts.at(quality);
        SellingItems[slot] = DrawItem(random, quality);
    }
    // The tier is read as a quality here. A tier 2 offer of 7 items with none of quality 2 gets
    // one in slot 0, over whatever was drawn there. The caps still hold, since that quality had a
    // count of 0.
    if (count >= LARGE_OFFER_COUNT && HasIndex(qualityCounts, tier) && qualityCounts[tier] == 0) {
        SellingItems.at(0) = DrawItem(random, tier);
    }
    Player.DispatchFinishEvent(PlayerItemShopRefreshEvent{});
}

bool BattlePlayerItemShop::GoldRefresh(int32_t tier) {
    const BattleSettings& settings = BattleSettings::G();
    // `ConsumeGold` stands last because it has an effect: no gold goes for a tier that has no
    // price or no weights.
    if (!HasIndex(settings.ItemShopRefreshPrices, tier) || !HasIndex(settings.ItemShopRefreshWeights, tier) ||
        !Player.ConsumeGold(settings.ItemShopRefreshPrices[tier])) {
        return false;
    }
    Refresh(tier);
    return true;
}

bool BattlePlayerItemShop::Buy(int32_t slot) {
    if (!HasIndex(SellingItems, slot) || SellingItems[slot] == 0) {
        return false;
    }
    const uint32_t sid = SellingItems[slot];
    if (!Player.ConsumeGold(BattlePrices::Item(sid))) {
        return false;
    }
    // Empties the slot before the events go out, so a listener no longer finds the item on offer.
    SellingItems[slot] = 0;
    Player.DispatchFinishEvent(PlayerItemShopBuyEvent{.Index = slot});
    AddItem(sid);
    return true;
}

bool BattlePlayerItemShop::Sell(int32_t position) {
    const BattleItemData* item = ItemAt(position);
    if (item == nullptr || !HasIndex(BattleSettings::G().ItemShopSellPrices, item->Quality)) {
        return false;
    }
    // The value is read before the erase, after which the position names the next item.
    // `RemoveItem` is not used, because the gold is added before the event.
    const int32_t value = BattlePrices::ItemSellValue(Player.Data.Items[position]);
    EraseItem(position);
    Player.AddGold(value);
    Player.DispatchFinishEvent(PlayerItemRemoveEvent{.Index = position});
    return true;
}

bool BattlePlayerItemShop::Use(int32_t position, int64_t param) {
    const BattleItemData* item = ItemAt(position);
    if (item == nullptr || !TryApply(*item, param)) {
        return false;
    }
    RemoveItem(position);
    return true;
}

bool BattlePlayerItemShop::Equip(int32_t position, int32_t fighterIndex) {
    BattleEquipment* equipment = EquipmentOf(fighterIndex);
    // `Equip` stands last because it already puts the item on; a negative answer leaves the item
    // in the list.
    if (equipment == nullptr || ItemAt(position) == nullptr || equipment->Equip(Player.Data.Items[position]) < 0) {
        return false;
    }
    RemoveItem(position);
    return true;
}

bool BattlePlayerItemShop::Unequip(int32_t equipmentSlot, int32_t fighterIndex) {
    BattleEquipment* equipment = EquipmentOf(fighterIndex);
    if (equipment == nullptr || !HasIndex(equipment->Items, equipmentSlot)) {
        return false;
    }
    // Copied first, because `Unquip` empties the slot. An empty slot makes it answer false, so 0
    // never reaches the list.
    const uint32_t sid = equipment->Items[equipmentSlot];
    if (!equipment->Unquip(equipmentSlot)) {
        return false;
    }
    AddItem(sid);
    return true;
}

/// A player's first items come from outside the battle, so the table may not know them.
const BattleItemData* BattlePlayerItemShop::ItemAt(int32_t position) const {
    const std::vector<uint32_t>& items = Player.Data.Items;
    // A bad position, an empty entry and an unknown sid all give null, so callers may index
    // `Data.Items` after a non-null answer.
    return HasIndex(items, position) && items[position] != 0 ? Config<BattleItemData>::TryGetRef(items[position])
                                                             : nullptr;
}

BattleEquipment* BattlePlayerItemShop::EquipmentOf(int32_t fighterIndex) const {
    // Both tests come before `GetFightingActor`, so a bad index or a fighter that is no hero gives
    // null.
    const bool isHero = HasIndex(Player.FightingActors, fighterIndex) &&
                        BattleUtility::CheckIsHeroActorSid(Player.FightingActors[fighterIndex].Sid);
    return isHero ? &Player.GetFightingActor(fighterIndex).Equipment : nullptr;
}

bool BattlePlayerItemShop::TryApply(const BattleItemData& item, int64_t param) {
    if (item.Action == nullptr || !item.Action->CanDo(Player.Scene, param)) {
        return false;
    }
    item.Action->Do(Player.Scene, &Player, param);
    return true;
}

void BattlePlayerItemShop::AddItem(uint32_t sid) {
    Player.Data.Items.push_back(sid);
    Player.DispatchFinishEvent(PlayerItemAddEvent{.Index = static_cast<int32_t>(Player.Data.Items.size()) - 1});
}

// Needs a valid position and raises no event. Later items move down by one: erasing 1 of four
// turns 2 and 3 into 1 and 2.
void BattlePlayerItemShop::EraseItem(int32_t position) {
    Player.Data.Items.erase(Player.Data.Items.begin() + position);
}

void BattlePlayerItemShop::RemoveItem(int32_t position) {
    EraseItem(position);
    Player.DispatchFinishEvent(PlayerItemRemoveEvent{.Index = position});
}

void BattlePlayerItemShop::Describe(BattleStateWriter& writer) const {
    for (const uint32_t sid : SellingItems) {
        writer.Write("OfferedItem", sid);
    }
    for (const uint32_t sid : Player.Data.Items) {
        writer.Write("Item", sid);
    }
}

} // namespace Battle
