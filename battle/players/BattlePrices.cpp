/*
 * Finds a price in two steps: the sid leads to a configuration row, and that row's quality indexes
 * a list in the settings. A quality beyond its list throws, because the lookups use `at`.
 */
#include "battle/players/BattlePrices.h"

#include "battle/actors/BattleActorConfig.h"
#include "battle/core/HasIndex.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "serialization/configuration/Config.h"

namespace Battle {

int32_t BattlePrices::Hero(uint32_t sid) {
    return BattleSettings::G().ActorQualityPrices.at(Config<BattleActorConfig>::Get(sid).Actor.Quality);
}

int32_t BattlePrices::HeroSellValue(uint32_t sid, uint8_t star) {
    return BattlePlayer::GetActorSellValue(Config<BattleActorConfig>::Get(sid).Actor.Quality, star);
}

int32_t BattlePrices::Item(uint32_t sid) {
    return BattleSettings::G().ItemShopSellPrices.at(Config<BattleItemData>::Get(sid).Quality);
}

int32_t BattlePrices::ItemSellValue(uint32_t sid) {
    // Multiplying before scaling cuts the fraction only once: a price of 33 at a discount of 5000
    // makes 165000, then 16.
    const int32_t scaled = Quarn::WrapMul(Item(sid), BattleSettings::G().SellDiscount);
    return Quarn::TruncateToInt(scaled * BattleNumber::BASE_POINT_DECIMAL);
}

std::optional<int32_t> BattlePrices::LevelUp(int32_t level) {
    const BattleSettings& settings = BattleSettings::G();
    // Both limits must hold, since the price list may be shorter than the range of levels.
    const bool hasNextLevel = level < settings.MaxLevel() && HasIndex(settings.LevelUpPrice, level);
    return hasNextLevel ? std::optional(settings.LevelUpPrice[level]) : std::nullopt;
}

} // namespace Battle
