/*
 * Groups the hero sids of the actor table into one list per quality, built through a static cache,
 * and picks a random sid from such a list. The price table sets how many qualities there are, so a
 * quality without heroes still has an empty list.
 */
#include "battle/players/BattleActorQualityFinder.h"

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "battle/players/BattleSettings.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigCache.h"

namespace Battle {
namespace {

std::vector<std::vector<uint32_t>> GroupHeroes() {
    std::vector<std::vector<uint32_t>> heroes(BattleSettings::G().ActorQualityPrices.size());
    for (const auto [sid, config] : Config<BattleActorConfig>::GetIterator()) {
        if (BattleUtility::CheckIsHeroActorSid(sid)) {
            const size_t quality = config.Actor.Quality;
            FDebug::Assert(quality < heroes.size(), "{0}|{1}", quality, heroes.size());
            heroes[quality].push_back(sid);
        }
    }
    return heroes;
}

} // namespace

const std::vector<std::vector<uint32_t>>& BattleActorQualityFinder::Actors() {
    static Quarn::ConfigCache cache(&GroupHeroes);
    return cache.Get();
}

uint32_t BattleActorQualityFinder::GetRandomActor(Quarn::FRandom& random, int32_t quality) {
    const std::vector<uint32_t>& sids = Actors().at(quality);
    // The draw is made before the list is checked for being empty, so the call to the generator
    // does not depend on the result.
    const int32_t index = random.NextInt(0, static_cast<int32_t>(sids.size()));
    return sids.empty() ? 0 : sids[index];
}

} // namespace Battle
