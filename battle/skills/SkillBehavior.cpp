#include "battle/skills/SkillBehavior.h"

#include <limits>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "battle/skills/BattleSkillAction.h"
#include "battle/skills/BattleSkillData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

constexpr uint32_t NEVER = std::numeric_limits<uint32_t>::max();

/// Null when the skill has no action, or names a script of another kind.
std::shared_ptr<BattleSkillAction> CreateAction(const BattleSkillData& data) {
    return std::dynamic_pointer_cast<BattleSkillAction>(std::shared_ptr<Quarn::IDataSerializable>(data.Action.New()));
}

} // namespace

size_t SkillBehavior::CurrentIndex() const {
    const auto index = static_cast<size_t>(P.Index);
    if (index >= SkillSelectors.size()) {
        throw Quarn::IndexError(Owner.ToString() + " has no skill " + std::to_string(P.Index));
    }
    return index;
}

const BattleSkillData& SkillBehavior::CurrentSkillData() const {
    return Config<BattleSkillData>::GetRef(Owner.ActorData.Skills[CurrentIndex()]);
}

BattleSelectorData& SkillBehavior::CurrentSelectorData() {
    return SkillSelectors[CurrentIndex()];
}

bool SkillBehavior::IsFriend(const IBehaviorScriptable& other) const {
    return other.Name() == EBehaviorNames::Move && IsRunning() && CurrentSkillData().IsCanMove;
}

void SkillBehavior::Initialize() {
    for (const uint32_t sid : Owner.ActorData.Skills) {
        const BattleSkillData& data = Config<BattleSkillData>::GetRef(sid);
        SkillSelectors.push_back(data.Selector);
        const std::shared_ptr<BattleSkillAction> action = CreateAction(data);
        mReusableActions.push_back(action != nullptr && action->IsReusable() ? action : nullptr);
    }
}

bool SkillBehavior::CheckDo(bool isFirst, const Params& /*newParam*/) const {
    const int32_t mana = Owner.Property[BattleProperty::EName::Mp];
    return isFirst && mana >= 1 && mana >= Owner.Property[BattleProperty::EName::MpMax];
}

void SkillBehavior::OnBegin(const Params& param) {
    P = param;
    const BattleSkillData& data = CurrentSkillData();
    Duration = data.Duration.Get(Owner.Star);
    Owner.Property.Set(this, Owner.Uid, BattleProperty::EName::Mp, 0);

    const std::shared_ptr<BattleSkillAction>& reusable = mReusableActions[CurrentIndex()];
    const std::shared_ptr<BattleSkillAction> action = reusable != nullptr ? reusable : CreateAction(data);
    // A start effect may stun the caster, which ends the cast: an action that has not begun must not be ended.
    mAction = nullptr;
    Owner.Effect.AddConfigEffects(data.StartAddEffects, Owner.Uid);
    mNextTriggerFrame = Scene.Frame() + BattleTimer::ToFrames(data.TriggerTime);
    if (action != nullptr && Owner.Behavior.CurrentMain() == this) {
        mAction = action;
        action->Skill = this;
        action->OnBegin();
    }
}

void SkillBehavior::OnEnd() {
    if (const std::shared_ptr<BattleSkillAction> action = std::exchange(mAction, nullptr)) {
        action->OnEnd();
    }
    HitTargets->Clear();
    Owner.Effect.ClearDuration(EBattleCompareOperator::Equal, DurationOf(EBattleEffectDurationType::SkillLifetime));
}

void SkillBehavior::Update() {
    if (ElapsedTime() >= Duration) {
        Owner.Behavior.Stop(this);
    } else if (Scene.Frame() >= mNextTriggerFrame) {
        Trigger();
    }
}

void SkillBehavior::Trigger() {
    const BattleSkillData& data = CurrentSkillData();
    mNextTriggerFrame = data.TriggerInterval > 0 ? Scene.Frame() + BattleTimer::ToFrames(data.TriggerInterval) : NEVER;
    // Held for the call: the trigger may end the cast, which lets go of the action.
    const std::shared_ptr<BattleSkillAction> action = mAction;
    Owner.Effect.AddConfigEffects(data.TriggerAddEffects, Owner.Uid);
    if (action != nullptr) {
        action->OnTrigger();
    }
    Owner.DispatchFinishEvent(SkillTriggerEvent{});
}

void SkillBehavior::Describe(BattleStateWriter& writer) const {
    for (const BattleSelectorData& selector : SkillSelectors) {
        writer.Write("SkillCount", selector.Count);
        writer.Write("SkillDistance", selector.Distance);
    }
    writer.Write("SkillHitTarget", *HitTargets);
    if (IsRunning()) {
        writer.Write("SkillIndex", P.Index);
        writer.Write("SkillTarget", P.Target);
        writer.WriteFloat("SkillPointX", P.TargetPoint.X);
        writer.WriteFloat("SkillPointY", P.TargetPoint.Y);
        writer.Write("SkillDuration", Duration);
        writer.Write("NextTriggerFrame", mNextTriggerFrame);
    }
}

} // namespace Battle
