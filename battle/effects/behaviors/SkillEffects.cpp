/*
 * Changes an actor's skills or answers its casts. The selector script writes straight into the
 * selector held by `SkillBehavior`, having saved the old values when it began. The other two
 * listen for behaviour starts on their owner and pass over those that are not a `SkillBehavior`.
 */
#include "battle/effects/behaviors/SkillEffects.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/HasIndex.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {

BattleSelectorData* SetSkillSelectorEffect::FindSelector() const {
    const BattleActor* actor = OwnerActor();
    if (actor == nullptr) {
        return nullptr;
    }
    std::vector<BattleSelectorData>& selectors = actor->Behavior.Get<SkillBehavior>().SkillSelectors;
    return HasIndex(selectors, SkillIndex) ? &selectors[SkillIndex] : nullptr;
}

void SetSkillSelectorEffect::Override(int32_t count, uint8_t distance) const {
    BattleSelectorData* selector = FindSelector();
    if (selector == nullptr) {
        return;
    }
    // The configured fields decide what is written, not the arguments, so recovery touches just
    // what the trigger did. With `Count` -1 and `Distance` 3, both calls leave the count alone.
    if (Count >= 0) {
        selector->Count = count;
    }
    if (Distance >= 0) {
        selector->Distance = distance;
    }
}

void SetSkillSelectorEffect::OnBegin() {
    if (const BattleSelectorData* selector = FindSelector()) {
        mOldCount = selector->Count;
        mOldDistance = selector->Distance;
    }
}

void SetSkillSelectorEffect::OnTrigger() {
    // A `Distance` of -1 turns into 255 in this cast, but `Override` then does not write it.
    Override(Count, static_cast<uint8_t>(Distance));
}

void SetSkillSelectorEffect::OnEnd() {
    if (IsRecovery) {
        Override(mOldCount, mOldDistance);
    }
}

void SetSkillSelectorEffect::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    writer.Write("OldCount", mOldCount);
    writer.Write("OldDistance", mOldDistance);
}

void SetSkillDurationEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &SetSkillDurationEffect::OnDoBehavior);
}

void SetSkillDurationEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    auto* cast = start.Behavior->As<SkillBehavior>();
    if (cast == nullptr) {
        return;
    }
    // The factor applies to the configured duration at the caster's star, not to the current one:
    // 4 seconds and `Value` 0.5 give 2, which `IsAdd` puts on top of `Duration`.
    const BattleNumber seconds = IsFixedValue ? Value : cast->CurrentSkillData().Duration.Get(cast->Owner.Star) * Value;
    cast->Duration = IsAdd ? cast->Duration + seconds : seconds;
}

void OnSkillTriggerEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnSkillTriggerEffect::OnDoBehavior);
}

void OnSkillTriggerEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    // The type test comes first because `CountOne` advances the count, which other behaviours must
    // not do.
    if (!start.Behavior->Is<SkillBehavior>() || !CountOne()) {
        return;
    }
    Owner->Effect.AddConfigEffects(AddEffects, AddedbyUid);
    if (TriggerOnce) {
        Owner->Effect.Remove(*this);
    }
}

} // namespace Battle
