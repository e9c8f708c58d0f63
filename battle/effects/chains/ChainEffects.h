#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleSidCount.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/selection/BattleSelectorData.h"

/// The scripts that only deal in other effects: they add them, wait for them or change how long they last.
namespace Battle {

/// A mark that does nothing by itself. Target checks, other effects and the view can see it.
class NoneEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{}; }

private:
    void OnTrigger() override {}
};

/// Each trigger has a chance to add effects to the owner.
class AddEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() {
        using T = AddEffect;
        return std::tuple{Field{1, "Effects", &T::Effects}, Field{2, "IsManageLife", &T::IsManageLife},
                          Field{3, "Odds", &T::Odds}};
    }

    std::vector<BattleSidCount> Effects;
    /// Whether the end removes `Effects` again, once.
    bool IsManageLife = false;
    /// Ten-thousandths per stack.
    int32_t Odds = BattleNumber::BASE_POINT;

private:
    void OnTrigger() override;
    void OnEnd() override;
};

/// Each trigger adds effects to the selected actors.
class ActorsAddEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() {
        using T = ActorsAddEffect;
        return std::tuple{Field{1, "Selector", &T::Selector}, Field{2, "AddEffects", &T::AddEffects}};
    }

    BattleSelectorData Selector;
    std::vector<BattleSidCount> AddEffects;

private:
    void OnTrigger() override;
};

/// Each trigger but the first adds effects to the owner, on its own behalf. The effect lasts at least one interval,
/// even when it was configured as endless.
class OnDelayAddEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() { return std::tuple{Field{1, "AddEffects", &OnDelayAddEffect::AddEffects}}; }

    void Describe(BattleStateWriter& writer) const override;

    std::vector<BattleSidCount> AddEffects;

private:
    void OnBegin() override;
    void OnTrigger() override;

    bool mIsTriggered = false;
};

/// Whenever any object gets the effect `ListenSid`, adds effects to the owner and then to that object.
class OnSceneAddEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnSceneAddEffect;
        return std::tuple{Field{1, "ListenSid", &T::ListenSid}, Field{2, "SelfAddEffects", &T::SelfAddEffects},
                          Field{3, "TargetAddEffects", &T::TargetAddEffects},
                          Field{4, "DurationFollowListened", &T::DurationFollowListened}};
    }

    uint32_t ListenSid = 0;
    std::vector<BattleSidCount> SelfAddEffects;
    std::vector<BattleSidCount> TargetAddEffects;
    /// No rule reads it.
    bool DurationFollowListened = false;

private:
    void OnBegin() override;
    void OnAddEffect(const AddEffectEvent& added);
};

/// At `Count` stacks it adds effects to the owner and removes itself. One that arrives with that many is not listed
/// yet, and so stays.
class OnStacksCountTriggerEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnStacksCountTriggerEffect;
        return std::tuple{Field{1, "Count", &T::Count}, Field{2, "AddEffects", &T::AddEffects}};
    }

    int32_t Count = 0;
    std::vector<BattleSidCount> AddEffects;

private:
    void OnStacksCountChange(int32_t addOverlayCount) override;
};

/// The base of the two scripts that change the duration of another effect of the owner: of the present one, and of
/// each that is added or refreshed later. A changed duration stays when they end.
class DurationEffectScript : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = DurationEffectScript;
        return std::tuple{Field{1, "TargetSid", &T::TargetSid}, Field{2, "Value", &T::Value}};
    }

    uint32_t TargetSid = 0;
    /// Seconds per stack.
    BattleNumber Value;

protected:
    void OnBegin() override;
    void ChangePresent() const;

private:
    virtual void Change(BattleEffectScript& target) const = 0;

    void OnAddEffect(const AddEffectEvent& added);
};

/// Lengthens it.
class AddDurationEffect final : public DurationEffectScript {
    void OnBegin() override;
    void Change(BattleEffectScript& target) const override { target.Duration += Value * StacksCount; }
};

/// Sets it, and again whenever its own stacks change.
class SetDurationEffect final : public DurationEffectScript {
    void OnStacksCountChange(int32_t /*addOverlayCount*/) override { ChangePresent(); }
    void Change(BattleEffectScript& target) const override { target.Duration = Value * StacksCount; }
};

} // namespace Battle
