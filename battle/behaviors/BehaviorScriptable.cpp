/*
 * Ties a behaviour to its actor's scene, whose clock also measures its running time.
 */
#include "battle/behaviors/BehaviorScriptable.h"

#include "battle/actors/BattleActor.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

IBehaviorScriptable::IBehaviorScriptable(BattleActor& owner, EBehaviorNames name)
    : Scene(owner.Scene), Owner(owner), mName(name) {}

// With `BeginTime` at 0 this is the whole scene time.
BattleNumber IBehaviorScriptable::ElapsedTime() const {
    return Scene.Time() - BeginTime;
}

} // namespace Battle
