/*
 * Joins the translated word for selling, the actor's configured name and the sell value for its
 * star, with single spaces between them.
 */
#include "client/battle/HeroSellLabel.h"

#include <fmt/core.h>

#include "battle/players/BattlePrices.h"
#include "engine/Lang.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"

namespace Game {

std::string HeroSellLabel(uint32_t sid, uint8_t star) {
    return fmt::format("{} {} {}", Quarn::Lang::Get("sell"), Quarn::Config<ActorViewCfg>::Get(sid).Name,
                       Battle::BattlePrices::HeroSellValue(sid, star));
}

} // namespace Game
