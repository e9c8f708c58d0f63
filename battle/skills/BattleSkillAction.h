#pragma once

#include "battle/hits/BattleDamage.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

/// The scripted part of a skill. Each cast gets a new one, unless the action says that it can be reused.
class BattleSkillAction : public Quarn::IDataSerializable {
public:
    BattleScene& Scene() const;
    BattleActor& Owner() const;

    /// True when `OnBegin` sets all of the action's state. Its casts then allocate nothing.
    virtual bool IsReusable() const { return false; }

    virtual void OnBegin() = 0;
    virtual void OnTrigger() = 0;
    virtual void OnEnd() = 0;

    SkillBehavior* Skill = nullptr;
};

/// At each trigger, hits every actor that the skill's selector picks. One crit draw serves the whole cast.
class HitSkillAction final : public BattleSkillAction {
public:
    bool IsReusable() const override { return true; }
    void OnBegin() override;
    void OnTrigger() override;
    void OnEnd() override {}

    BattleDamage Damage;
};

} // namespace Battle
