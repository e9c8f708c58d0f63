#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

struct BattleTargetCheckData;

/// The fixed table of checks that test one object from the point of view of another. Tables store a check by its index,
/// so the indexes never change.
class BattleTargetChecker {
public:
    /// Not a check: it separates the groups of a list.
    static constexpr uint8_t OrIndex = 0;
    static constexpr uint8_t SelfIndex = 1;
    static constexpr uint8_t AliveIndex = 2;
    static constexpr uint8_t EnemyIndex = 3;
    static constexpr uint8_t AngleIndex = 4;

    /// True when all the checks of any one group hold, and for an empty list.
    static bool Check(const BattleObject& self, const BattleObject& target,
                      std::span<const BattleTargetCheckData> checks);

    static std::string_view GetName(uint8_t index);
    static std::optional<uint8_t> FindIndex(std::string_view name);

    /// Turns the text between a check's brackets into the record of its parameter.
    static std::vector<uint8_t> ParseParams(uint8_t index, std::string_view text);

    /// The check that a target stands within `degrees` either side of the facing.
    static BattleTargetCheckData CreateAngleCheck(int32_t degrees);
};

} // namespace Battle
