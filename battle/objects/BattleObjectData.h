#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleSidCount.h"

namespace Battle {

/// The part of the configuration that every battle object has.
struct BattleObjectData {
    uint32_t Sid = 0;
    uint32_t Flags = 0;
    /// Added when the object enters the scene.
    std::vector<BattleSidCount> BirthAddEffects;

    static constexpr auto Fields() {
        using T = BattleObjectData;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Flags", &T::Flags},
                          Field{3, "BirthAddEffects", &T::BirthAddEffects}};
    }

    /// Takes its three cells from the row and answers the sid.
    uint32_t ConfigDeserializer(const ConfigRow& row);
};

} // namespace Battle
