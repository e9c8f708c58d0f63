/*
 * Lets effects add, remove or prolong other effects, either on a trigger, on a stack change or
 * when an `AddEffectEvent` arrives. The duration scripts share one base that finds the target, and
 * leave the arithmetic to the virtual `Change`.
 */
#include "battle/effects/chains/ChainEffects.h"

#include <algorithm>
#include <utility>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"

namespace Battle {

void AddEffect::OnTrigger() {
    // Stacks multiply the odds: 2500 at 2 stacks compares the roll with 5000, about an even
    // chance.
    if (Scene->Random.NextInt(0, BattleNumber::BASE_POINT) <= Quarn::WrapMul(Odds, StacksCount)) {
        Owner->Effect.AddConfigEffects(Effects, AddedbyUid);
    }
}

void AddEffect::OnEnd() {
    if (IsManageLife) {
        Owner->Effect.Remove(Effects);
    }
}

void ActorsAddEffect::OnTrigger() {
    for (BattleActor& actor : BattleSelector::SelectActors(Selector, *Owner)) {
        actor.Effect.AddConfigEffects(AddEffects, AddedbyUid);
    }
}

void OnDelayAddEffect::OnBegin() {
    Duration = std::max(Duration, TriggerInterval);
}

void OnDelayAddEffect::OnTrigger() {
    // The exchange yields the old flag, so the first trigger only sets it and later ones add.
    if (std::exchange(mIsTriggered, true)) {
        Owner->Effect.AddConfigEffects(AddEffects, Owner->Uid);
    }
}

void OnDelayAddEffect::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    writer.Write("IsTriggered", mIsTriggered);
}

void OnSceneAddEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Scene, this, &OnSceneAddEffect::OnAddEffect);
}

void OnSceneAddEffect::OnAddEffect(const AddEffectEvent& added) {
    if (added.Sid == ListenSid) {
        Owner->Effect.AddConfigEffects(SelfAddEffects, AddedbyUid);
        added.Script->Owner->Effect.AddConfigEffects(TargetAddEffects, AddedbyUid);
    }
}

void OnStacksCountTriggerEffect::OnStacksCountChange(int32_t /*addOverlayCount*/) {
    // Tests for at least `Count`, as one addition can jump past it: from 4 stacks, 3 more make 7
    // and still fulfil a `Count` of 5.
    if (StacksCount >= Count) {
        Owner->Effect.AddConfigEffects(AddEffects, AddedbyUid);
        Owner->Effect.Remove(*this);
    }
}

void DurationEffectScript::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &DurationEffectScript::OnAddEffect);
}

void DurationEffectScript::ChangePresent() const {
    // `Find` gives the instance added last, so older ones with the same sid keep their duration.
    if (BattleEffectScript* target = Owner->Effect.Find(TargetSid)) {
        Change(*target);
    }
}

void DurationEffectScript::OnAddEffect(const AddEffectEvent& added) {
    if (added.Sid == TargetSid) {
        Change(*added.Script);
    }
}

void AddDurationEffect::OnBegin() {
    DurationEffectScript::OnBegin();
    // Runs once, at the beginning: `Change` adds to the duration, so each further call would
    // lengthen the target again.
    ChangePresent();
}

} // namespace Battle
