/*
 * Runs the steps of an effect script that are the same for all: changing its stacks, triggering
 * and ending. Each announces itself to the owner's listeners, or calls a hook, and either may end
 * the script, so `HasEnded` is asked again before going on.
 */
#include "battle/effects/BattleEffectScript.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"

namespace Battle {

void BattleEffectScript::SetStacksCount(int32_t overlayCount) {
    EffectOverlayChangeEvent change{.Script = this, .NewOverlayCount = overlayCount};
    if (!Owner->DispatchCaptureEvent(change)) {
        return;
    }
    // Takes the count from the event, as a listener may have rewritten it. Going from 3 stacks to
    // 5 makes `lost` -2.
    const int32_t oldCount = std::exchange(StacksCount, change.NewOverlayCount);
    const int32_t lost = Quarn::WrapSub(oldCount, StacksCount);
    Owner->DispatchFinishEvent(change);
    if (!HasEnded()) {
        OnStacksCountChange(lost);
    }
}

void BattleEffectScript::Trigger() {
    if (HasEnded()) {
        return;
    }
    OnTrigger();
    if (!HasEnded()) {
        Owner->DispatchFinishEvent(EffectTriggerEvent{.Script = this});
    }
}

BattleActor* BattleEffectScript::OwnerActor(bool isThrowOnError) const {
    auto* actor = Owner->As<BattleActor>();
    return actor != nullptr ? actor : Owner->Uid.GetActor(*Scene, isThrowOnError);
}

void BattleEffectScript::End() {
    // Listeners go first, so that events sent during `OnEnd` no longer reach the script through
    // them.
    AutoRemoveListener.Dispose();
    OnEnd();
    EndLifetime();
}

void BattleEffectScript::Abandon() {
    AutoRemoveListener.Dispose();
    EndLifetime();
}

void BattleEffectScript::Describe(BattleStateWriter& writer) const {
    writer.Section("Effect", Data.Sid);
    writer.Write("AddedbyUid", AddedbyUid.SelfUid);
    writer.Write("StartTime", StartTime);
    writer.Write("LastTriggerFrame", LastTriggerFrame);
    writer.Write("Duration", Duration);
    writer.Write("TriggerInterval", TriggerInterval);
    writer.Write("StacksCount", StacksCount);
}

} // namespace Battle
