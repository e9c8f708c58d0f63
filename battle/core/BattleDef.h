#pragma once

#include <cstdint>
#include <string_view>

#include "battle/core/BattleNumber.h"
#include "battle/core/EnumFlags.h"

namespace Battle {

/// The constants that every part of the battle shares.
struct BattleDef {
    /// Completes the short script names of configuration text.
    static constexpr std::string_view NamespaceDot = "Battle.";
    static constexpr uint8_t FRAME_RATE = 30;
    /// Slightly less than 1/30, so a full second of scene time takes 31 steps.
    static constexpr BattleNumber FRAME_RATE_DELTA = BattleNumber::FromRaw(333);
    /// The copies of one hero and star that merge into the next star.
    static constexpr uint8_t ACTOR_UP_STAR_COUNT = 3;
    /// Teams below it belong to players.
    static constexpr uint8_t ENEMY_TEAM = 50;
};

/// Flags: `Less | Equal` means at most.
enum class EBattleCompareOperator : uint8_t { None = 0, Equal = 1, Less = 2, Greater = 4 };

constexpr Quarn::EnumTable NamesOf(EBattleCompareOperator) {
    using enum EBattleCompareOperator;
    return Quarn::FlagNames<None, Equal, Less, Greater>();
}

enum class EBattleObjectType : uint8_t { Object, Actor, Bullet };

constexpr Quarn::EnumTable NamesOf(EBattleObjectType) {
    using enum EBattleObjectType;
    return Quarn::EnumNames<Object, Actor, Bullet>();
}

} // namespace Battle
