#pragma once

#include <cstdint>

#include "battle/core/BattleFwd.h"

/// The records that a player raises. Every one goes through the finish stage. Those marked "Capture" first go through
/// the capture stage, where a listener may refuse or rewrite them.

namespace Battle {

/// One slot of a player's bench.
struct BattlePlayerActorBagItem {
    /// 0 marks an empty slot.
    uint32_t Sid = 0;
    uint8_t Star = 0;

    constexpr uint32_t GetHashCode() const { return Sid << 8 | Star; }
    friend bool operator==(const BattlePlayerActorBagItem&, const BattlePlayerActorBagItem&) = default;
};

struct CompoRefreshEvent {};

/// Capture.
struct PlayerGoldChangeEvent {
    int32_t NewValue = 0;
};

/// Capture.
struct PlayerLevelChangeEvent {
    int32_t NewValue = 0;
};

/// No rule raises it.
struct PlayerMercenarycoinChangeEvent {
    int32_t NewValue = 0;
};

struct PlayerPopulationChangeEvent {
    BattlePlayer* Player = nullptr;
};

struct PlayerActorShopRefreshEvent {};

struct PlayerActorShopBuyEvent {
    int32_t ActorIndex = 0;
    int32_t ConsumeGold = 0;
};

struct PlayerActorShopShareEvent {
    int32_t ActorIndex = 0;
};

struct PlayerActorBagAddEvent {
    int32_t Index = 0;
    BattlePlayerActorBagItem Item;
};

struct PlayerActorBagRemoveEvent {
    int32_t Index = 0;
    BattlePlayerActorBagItem Item;
};

struct PlayerItemShopRefreshEvent {};

struct PlayerItemShopBuyEvent {
    int32_t Index = 0;
};

struct PlayerItemAddEvent {
    int32_t Index = 0;
};

struct PlayerItemRemoveEvent {
    int32_t Index = 0;
};

} // namespace Battle
