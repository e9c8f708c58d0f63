#pragma once

#include "battle/behaviors/BehaviorScriptable.h"

namespace Battle {

/// What an actor does when it does nothing else. Any other behaviour replaces it.
class IdleBehavior final : public BaseBehaviorScriptable<> {
public:
    static constexpr EBehaviorNames NAME = EBehaviorNames::Idle;

    explicit IdleBehavior(BattleActor& owner) : BaseBehaviorScriptable(owner, NAME) {}

    void OnBegin(const Param&) override {}
};

} // namespace Battle
