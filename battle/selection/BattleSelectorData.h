#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// One entry of a list of target checks: "Alive", "!Self", "Star[Greater,2]", or the "or" between two groups.
struct BattleTargetCheckData {
    /// In the table of `BattleTargetChecker`.
    uint8_t Index = 0;
    bool IsInvert = false;
    /// The record of the check's parameter; empty for a parameter of zeros.
    std::vector<uint8_t> Params;

    static constexpr auto Fields() {
        using T = BattleTargetCheckData;
        return std::tuple{Field{1, "Index", &T::Index}, Field{2, "IsInvert", &T::IsInvert},
                          Field{3, "Params", &T::Params}};
    }

    /// Without the parameter.
    std::string Serialize() const;
    void Deserialize(FJsonDeserializer& reader);

    friend bool operator==(const BattleTargetCheckData&, const BattleTargetCheckData&) = default;
};

/// Which actors to pick. Its text is count, distance, checks and ranking: "1#0#Alive,Enemy#Dist" is the nearest live
/// enemy, and a leading "!" takes from the far end of the ranking.
struct BattleSelectorData {
    static constexpr int16_t SORT_BY_DISTANCE = -1;

    /// 0 takes all that pass.
    int32_t Count = 0;
    /// In tiles, and exclusive; 0 for any.
    uint8_t Distance = 0;
    /// `SORT_BY_DISTANCE`, the number of a property, or 0 for no ranking.
    int16_t Sort = 0;
    bool IsDescend = false;
    std::vector<BattleTargetCheckData> CheckDatas;

    static constexpr auto Fields() {
        using T = BattleSelectorData;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "Distance", &T::Distance}, Field{3, "Sort", &T::Sort},
                          Field{4, "IsDescend", &T::IsDescend}, Field{5, "CheckDatas", &T::CheckDatas}};
    }

    /// A selector that says nothing selects nothing.
    bool IsValid() const { return !CheckDatas.empty() || Count != 0 || Distance != 0; }

    std::string Serialize() const;
    void Deserialize(FJsonDeserializer& reader);

    friend bool operator==(const BattleSelectorData&, const BattleSelectorData&) = default;
};

} // namespace Battle
