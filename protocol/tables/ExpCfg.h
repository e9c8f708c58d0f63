#pragma once

#include <cstdint>

#include "protocol/Records.h"

namespace Game {

/// A row of an experience table. `UpgradeExp` is the total at which the next level begins, and 0 on the last row.
template <class T>
concept IExpUpgradeable = requires(const T& row) {
    uint32_t{row.Lv};
    int32_t{row.UpgradeExp};
};

/// A level of a hero.
struct ActorExpCfg {
    uint32_t Lv = 0;
    int32_t UpgradeExp = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Lv", &ActorExpCfg::Lv}, Field{2, "UpgradeExp", &ActorExpCfg::UpgradeExp}};
    }
};

/// A level of the player.
struct PlayerExpCfg {
    uint32_t Lv = 0;
    int32_t UpgradeExp = 0;
    /// The rune slots that are open from this level on.
    int32_t RuneCount = 0;
    /// The sid of the item that reaching this level earns.
    uint32_t Award = 0;

    static constexpr auto Fields() {
        using T = PlayerExpCfg;
        return std::tuple{Field{1, "Lv", &T::Lv}, Field{2, "UpgradeExp", &T::UpgradeExp},
                          Field{3, "RuneCount", &T::RuneCount}, Field{4, "Award", &T::Award}};
    }
};

} // namespace Game
