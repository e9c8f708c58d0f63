#pragma once

#include <cstdint>
#include <optional>

namespace Battle {

/// What things cost under the settings in force, so that the interface shows exactly what the rules charge. A sid that
/// its table lacks is an error.
class BattlePrices {
public:
    static int32_t Hero(uint32_t sid);
    /// What selling the hero returns.
    static int32_t HeroSellValue(uint32_t sid, uint8_t star);
    static int32_t Item(uint32_t sid);
    /// What selling the item returns.
    static int32_t ItemSellValue(uint32_t sid);
    /// From `level` to the next. Absent at the top level.
    static std::optional<int32_t> LevelUp(int32_t level);
};

} // namespace Battle
