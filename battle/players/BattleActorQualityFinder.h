#pragma once

#include <cstdint>
#include <vector>

#include "base/math/FRandom.h"

namespace Battle {

/// The heroes of the table of actors, grouped by quality.
class BattleActorQualityFinder {
public:
    /// By quality, the sids in table order.
    static const std::vector<std::vector<uint32_t>>& Actors();

    /// Takes one draw. A quality without heroes gives 0.
    static uint32_t GetRandomActor(Quarn::FRandom& random, int32_t quality);
};

} // namespace Battle
