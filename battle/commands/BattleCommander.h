#pragma once

#include "battle/core/BattleFwd.h"

namespace Battle {

/// Runs the players' commands at the end of each step.
class BattleCommander {
public:
    explicit BattleCommander(BattleScene& scene) : Scene(scene) {}

    void Update() {}

    BattleScene& Scene;
};

} // namespace Battle
