#pragma once

#include <cstdint>

#include "battle/core/UidSet.h"
#include "battle/events/BattleEvent.h"
#include "battle/players/BattlePlayerData.h"

namespace Battle {

/// One side of a battle.
class BattlePlayer : public BattleEvent {
public:
    BattlePlayer(BattleScene& scene, const BattlePlayerData& data) : BattleEvent(scene), Data(data) {}

    void Start() {}
    void Describe(BattleStateWriter& /*writer*/) const {}

    BattlePlayerData Data;
    /// The heroes of the line-up.
    UidSet FightingActorUids;
};

} // namespace Battle
