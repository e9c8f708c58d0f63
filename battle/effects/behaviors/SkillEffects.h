#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleSidCount.h"
#include "battle/effects/CountingEffectScript.h"
#include "battle/events/BattleEvents.h"

/// The scripts that change or answer their owner's casts.
namespace Battle {

/// Overrides how many targets one skill of the owner's actor takes, and how far it reaches. On an actor without that
/// skill it does nothing.
class SetSkillSelectorEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() {
        using T = SetSkillSelectorEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "Distance", &T::Distance},
                          Field{3, "SkillIndex", &T::SkillIndex}, Field{4, "IsRecovery", &T::IsRecovery}};
    }

    void Describe(BattleStateWriter& writer) const override;

    /// When one of these two is negative, that part of the selector is left alone.
    int32_t Count = -1;
    int32_t Distance = -1;
    int32_t SkillIndex = 0;
    /// Whether the end puts back what the effect found when it began.
    bool IsRecovery = false;

private:
    void OnBegin() override;
    void OnTrigger() override;
    void OnEnd() override;
    BattleSelectorData* FindSelector() const;
    void Override(int32_t count, uint8_t distance) const;

    int32_t mOldCount = 0;
    uint8_t mOldDistance = 0;
};

/// Sets or lengthens the duration of each cast that the owner starts.
class SetSkillDurationEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = SetSkillDurationEffect;
        return std::tuple{Field{1, "Value", &T::Value}, Field{2, "IsFixedValue", &T::IsFixedValue},
                          Field{3, "IsAdd", &T::IsAdd}};
    }

    /// Seconds when `IsFixedValue`, else a factor of the skill's configured duration.
    BattleNumber Value;
    bool IsFixedValue = false;
    bool IsAdd = false;

private:
    void OnBegin() override;
    void OnDoBehavior(const DoBehaviorEvent& start);
};

/// Every `Count` casts add effects to the owner.
class OnSkillTriggerEffect final : public CountingEffectScript {
public:
    OnSkillTriggerEffect() : CountingEffectScript(0) {}

    static constexpr auto Fields() {
        using T = OnSkillTriggerEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "AddEffects", &T::AddEffects},
                          Field{3, "TriggerOnce", &T::TriggerOnce}};
    }

    std::vector<BattleSidCount> AddEffects;
    /// Whether the effect removes itself when it has added them.
    bool TriggerOnce = false;

private:
    void OnBegin() override;
    void OnDoBehavior(const DoBehaviorEvent& start);
};

} // namespace Battle
