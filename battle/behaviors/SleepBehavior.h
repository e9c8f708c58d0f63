#pragma once

#include "battle/behaviors/BehaviorScriptable.h"

namespace Battle {

/// A stun. Requests nest: the actor wakes when each has been answered by a `TryStop`.
class SleepBehavior final : public BaseBehaviorScriptable<> {
public:
    static constexpr EBehaviorNames NAME = EBehaviorNames::Sleep;

    explicit SleepBehavior(BattleActor& owner) : BaseBehaviorScriptable(owner, NAME) {}

    /// Leaves one level of sleep. True when that woke the actor.
    static bool TryStop(BattleActor& actor, bool doDefault = true);

    uint8_t Priority() const override { return 20; }
    void OnBegin(const Param&) override { ++SleepCount; }
    void OnEnd() override { SleepCount = 0; }
    void Describe(BattleStateWriter& writer) const override;

    int32_t SleepCount = 0;
};

} // namespace Battle
