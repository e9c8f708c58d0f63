/*
 * Keeps the settings row in a process-wide copy and derives the highest player level from its
 * lists.
 */
#include "battle/players/BattleSettings.h"

#include <algorithm>
#include <optional>

#include "serialization/configuration/Config.h"

namespace Battle {

BattleSettings& BattleSettings::G() {
    static std::optional<BattleSettings> settings;
    // A row that is in the table again replaces the cached copy.
    if (!settings || Config<BattleSettings>::Contains(SID)) {
        settings = Config<BattleSettings>::Get(SID);
        Config<BattleSettings>::Table().Clear();
    }
    return *settings;
}

int32_t BattleSettings::MaxLevel() const {
    const size_t levelCount = std::min(LevelPopulations.size(), LevelActorShopRefreshQualityWeights.size());
    // Levels count from 0: ten populations and eight rows of weights give 7, and an empty list
    // gives 0.
    return std::max(static_cast<int32_t>(levelCount) - 1, 0);
}

} // namespace Battle
