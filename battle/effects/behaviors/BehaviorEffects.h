#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/behaviors/BehaviorScriptable.h"
#include "battle/core/BattleSidCount.h"
#include "battle/effects/CountingEffectScript.h"
#include "battle/events/BattleEvents.h"

/// The scripts that start, refuse or answer a behaviour of their owner.
namespace Battle {

/// A stun: the owner's actor sleeps until the last such effect has ended. It keeps its trigger interval.
class DoSleepEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{}; }

private:
    void OnBegin() override;
    void OnEnd() override;
};

/// Adds effects to the owner when it starts to die. Death clears all other durations first, so unless the effect
/// prevents it, it has to be `DontClearUp`.
class OnDeathEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnDeathEffect;
        return std::tuple{Field{1, "IsPreventDeath", &T::IsPreventDeath}, Field{2, "AddEffects", &T::AddEffects}};
    }

    /// An actor without hit points tries to die at every step, and gets the effects each time.
    bool IsPreventDeath = false;
    std::vector<uint32_t> AddEffects;

private:
    void OnBegin() override;
    bool RefuseDeath(DoBehaviorEvent& start);
    void OnDoBehavior(const DoBehaviorEvent& start);
};

/// Every `Count` attacks add effects to the owner. Each attack is announced as a trigger.
class OnDoAttackEffect final : public CountingEffectScript {
public:
    OnDoAttackEffect() : CountingEffectScript(1) {}

    static constexpr auto Fields() {
        using T = OnDoAttackEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "Effects", &T::Effects},
                          Field{3, "IsAttackTriggerTime", &T::IsAttackTriggerTime}};
    }

    std::vector<uint32_t> Effects;
    /// Whether an attack counts when it hits, instead of when it starts.
    bool IsAttackTriggerTime = false;

private:
    void OnBegin() override;
    void OnTrigger() override;
    void OnAttackTrigger(const AttackTriggerEvent& /*attack*/) { Trigger(); }
    void OnDoBehavior(const DoBehaviorEvent& start);
};

/// Each start or renewal of one of the named behaviours adds effects to the owner.
class OnDoBehaviorTriggerEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnDoBehaviorTriggerEffect;
        return std::tuple{Field{1, "Names", &T::Names}, Field{2, "AddEffects", &T::AddEffects}};
    }

    EBehaviorNames Names = EBehaviorNames::None;
    std::vector<BattleSidCount> AddEffects;

private:
    void OnBegin() override;
    void OnDoBehavior(const DoBehaviorEvent& start);
};

/// A hero keeps its wounds from round to round, and its death takes it out of the line-up for good. It has to be
/// `DontClearUp` to see either.
class PlayerActorRoundRetainHpTillDeathEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{}; }

private:
    void OnBegin() override;
    void OnTrigger() override {}
    bool RememberHp(BattleRestEvent& rest);
    void RestoreHp(const BattleRestEvent& rest);
    void OnDoBehavior(const DoBehaviorEvent& start);

    /// Only while the round is reset. An effect that the reset itself added has nothing to restore.
    std::optional<int32_t> mOldHp;
};

} // namespace Battle
