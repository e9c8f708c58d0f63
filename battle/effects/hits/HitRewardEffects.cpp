/*
 * Listens for hits, kills and hit point losses, and answers them with configured effects or gold.
 * Each `OnBegin` runs the base's first and then registers a handler through `AutoRemoveListener`.
 * The handler filters the event before it rewards anyone, and the two counting scripts also need
 * `CountOne` to agree.
 */
#include "battle/effects/hits/HitRewardEffects.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/HasIndex.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/skills/BattleSkillData.h"
#include "serialization/configuration/Config.h"

namespace Battle {

void OnHitTargetTriggerEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnHitTargetTriggerEffect::OnHitTarget);
}

void OnHitTargetTriggerEffect::OnHitTarget(const HitTargetEvent& hit) {
    if (!CountOne()) {
        return;
    }
    // A target that cannot be found gets nothing, but the owner's effects and the trigger still
    // follow.
    if (BattleObject* target = hit.TargetUid.GetObject(*Scene)) {
        target->Effect.AddConfigEffects(TargetEffects, Owner->Uid);
    }
    Owner->Effect.AddConfigEffects(SelfEffects, Owner->Uid);
    Trigger();
}

void OnSkillHitEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    const BattleActor* actor = OwnerActor();
    // Without an actor or a skill at that index no listener is registered, so the effect stays
    // idle.
    if (actor != nullptr && HasIndex(actor->ActorData.Skills, SkillIndex)) {
        mSkillHitData = Config<BattleSkillData>::GetRef(actor->ActorData.Skills[SkillIndex]).HitData;
        AutoRemoveListener.Listen(*Owner, this, &OnSkillHitEffect::OnHitTarget);
    }
}

void OnSkillHitEffect::OnHitTarget(const HitTargetEvent& hit) {
    if (hit.Damage.HitData != mSkillHitData) {
        return;
    }
    // The adder is named as the source here, whereas `OnHitTargetTriggerEffect` names the owner.
    Owner->Effect.AddConfigEffects(SelfEffects, AddedbyUid);
    if (BattleObject* target = hit.TargetUid.GetObject(*Scene)) {
        target->Effect.AddConfigEffects(TargetEffects, AddedbyUid);
    }
}

void OnKillActorTriggerEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    if (BattleActor* actor = OwnerActor()) {
        AutoRemoveListener.Listen(*actor, this, &OnKillActorTriggerEffect::OnKillTarget);
    }
}

void OnKillActorTriggerEffect::OnKillTarget(const KillTargetEvent& /*kill*/) {
    BattleActor* killer = OwnerActor();
    // The actor is tested first, so a kill with nobody to reward does not use up a count.
    if (killer != nullptr && CountOne()) {
        killer->Effect.AddConfigEffects(AddEffects, killer->Uid);
    }
}

void OnBeDamageToPlayerGoldEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnBeDamageToPlayerGoldEffect::OnPropertyChange);
}

void OnBeDamageToPlayerGoldEffect::OnPropertyChange(const PropertyChangeEvent& change) {
    if (change.Name != BattleProperty::EName::Hp || change.NewValue >= change.OldValue) {
        return;
    }
    // The root is looked up, not the direct modifier, so a loss caused through something that a
    // hero brought forth still pays. A root without a player pays nobody.
    if (const auto playerIndex = Scene->GetPlayerIndexFromObjectUid(change.ModifierUid.RootUid)) {
        Scene->Players[*playerIndex]->AddGold(Value);
    }
}

} // namespace Battle
