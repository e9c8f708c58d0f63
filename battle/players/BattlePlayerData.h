/*
 * Carries one player's starting values into a battle and lists them as numbered field descriptors
 * for code that walks the fields generically.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// What a player brings into a battle.
struct BattlePlayerData {
    int64_t Id = 0;
    // Must stay below `BattleDef::ENEMY_TEAM`, or the reset between rounds would remove the heroes
    // of this team.
    uint8_t Team = 0;
    std::string Name;
    int32_t Gold = 0;
    /// Counted from 0.
    int32_t Level = 0;
    int32_t AdditionPopulations = 0;
    std::vector<uint32_t> Items;
    /// The account's level of each hero, by sid.
    std::map<uint32_t, int32_t> ActorLvs;

    // The pairs are written by hand, so a new member stays invisible to users of this list until
    // it gets an entry.
    static constexpr auto Fields() {
        using T = BattlePlayerData;
        return std::tuple{Field{1, "Id", &T::Id},
                          Field{2, "Team", &T::Team},
                          Field{3, "Name", &T::Name},
                          Field{4, "Gold", &T::Gold},
                          Field{5, "Level", &T::Level},
                          Field{6, "AdditionPopulations", &T::AdditionPopulations},
                          Field{7, "Items", &T::Items}.AsList(),
                          Field{8, "ActorLvs", &T::ActorLvs}};
    }
};

} // namespace Battle
