/*
 * Offers heroes in a row of slots, where 0 means that nothing is for sale. A refresh draws a
 * quality for each slot by the weights of the given level and then a hero of that quality, both
 * from the scene's generator, so the order of draws affects the outcome. Bought heroes go to the
 * bench, which may merge them at once.
 */
#include "battle/players/BattlePlayerActorShop.h"

#include "battle/core/BattleStateWriter.h"
#include "battle/core/HasIndex.h"
#include "battle/players/BattleActorQualityFinder.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/players/BattleSettings.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

constexpr int32_t PERCENT = 100;

std::optional<int32_t> DrawQuality(Quarn::FRandom& random, const std::vector<int32_t>& weights) {
    // With weights 70, 20 and 10, a draw of 75 passes the first, becomes 5 and falls under 20,
    // giving quality 1. If the weights add up to less than the draw needs, there is no quality.
    int64_t draw = random.NextInt(0, PERCENT);
    for (int32_t quality = 0; quality < std::ssize(weights); ++quality) {
        if (draw < weights[quality]) {
            return quality;
        }
        draw -= weights[quality];
    }
    return std::nullopt;
}

} // namespace

void BattlePlayerActorShop::RefreshProducts(int32_t level) {
    const std::vector<int32_t>& weights = BattleSettings::G().LevelActorShopRefreshQualityWeights.at(level);
    for (uint32_t& product : Products) {
        // Without a quality the slot keeps the product it had.
        if (const std::optional<int32_t> quality = DrawQuality(Player.Scene.Random, weights)) {
            product = BattleActorQualityFinder::GetRandomActor(Player.Scene.Random, *quality);
        }
    }
    Player.DispatchFinishEvent(PlayerActorShopRefreshEvent{});
}

bool BattlePlayerActorShop::GoldRefreshProducts() {
    if (!Player.ConsumeGold(BattleSettings::G().ActorShopRefreshPrice)) {
        return false;
    }
    RefreshProducts(Player.Level());
    return true;
}

bool BattlePlayerActorShop::Buy(int32_t slot) {
    if (!HasProduct(slot)) {
        return false;
    }
    const uint32_t sid = Products[slot];
    const int32_t price = BattlePrices::Hero(sid);
    if (Player.Gold() < price) {
        return false;
    }
    // The slot is cleared before paying and adding, as both raise events whose listeners would
    // otherwise still see the hero on offer.
    Products[slot] = 0;
    Player.ConsumeGold(price);
    Player.ActorBag.AddItem({.Sid = sid, .Star = 1});
    Player.DispatchFinishEvent(PlayerActorShopBuyEvent{.ActorIndex = slot, .ConsumeGold = price});
    return true;
}

bool BattlePlayerActorShop::IsShareProduct(int32_t slot) const {
    // Each slot has one bit, so slot 2 is tested with 4. The index check comes first and keeps the
    // shift within the slots.
    return HasIndex(Products, slot) && (ShareProductIndexes & (1 << slot)) != 0;
}

bool BattlePlayerActorShop::Share(int32_t slot, bool value) {
    if (!HasProduct(slot) || IsShareProduct(slot) == value) {
        return false;
    }
    // The flag is known to differ from the wanted value here, so flipping it sets it.
    ShareProductIndexes ^= 1 << slot;
    Player.DispatchFinishEvent(PlayerActorShopShareEvent{.ActorIndex = slot});
    return true;
}

bool BattlePlayerActorShop::HasProduct(int32_t slot) const {
    return HasIndex(Products, slot) && Products[slot] != 0;
}

void BattlePlayerActorShop::Describe(BattleStateWriter& writer) const {
    for (const uint32_t product : Products) {
        writer.Write("Product", product);
    }
}

} // namespace Battle
