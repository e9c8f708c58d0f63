#pragma once

#include <cstdint>

#include "battle/core/BattleFwd.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

/// Runs the rounds of a battle.
class SceneScript : public Quarn::IDataSerializable {
public:
    virtual bool IsResting() const { return RestTimeout > 0; }
    virtual void Start() {}
    virtual void Describe(BattleStateWriter& /*writer*/) const {}

    BattleScene* Scene = nullptr;
    /// The whole seconds of rest that are left.
    int32_t RestTimeout = 0;

protected:
    /// Decides once a second whether the fight is over.
    virtual void FightingUpdate() = 0;
};

} // namespace Battle
