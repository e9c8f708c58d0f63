#pragma once

#include "battle/behaviors/BehaviorScriptable.h"

namespace Battle {

struct PropertyChangeEvent;

/// Starts by itself at the first timer pass that finds the actor without hit points. The dead lose their effects and
/// their tile, and their hit points and mana stay fixed. After `DeathTime` the corpse leaves the scene, unless it is a
/// hero of a line-up, who rises again next round.
class DeathBehavior final : public BaseBehaviorScriptable<> {
public:
    static constexpr EBehaviorNames NAME = EBehaviorNames::Death;

    explicit DeathBehavior(BattleActor& owner) : BaseBehaviorScriptable(owner, NAME) {}

    uint8_t Priority() const override { return 100; }
    void Initialize() override;
    void OnBegin(const Param&) override;
    void Update() override;

private:
    void CheckDeath();
    bool AllowsChange(const PropertyChangeEvent& change);
};

} // namespace Battle
