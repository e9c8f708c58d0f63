/*
 * Ties effects to the behaviours of their owner: the sleep script starts and stops one, the others
 * register listeners in `OnBegin` and do their work when an event arrives. A callback that takes
 * the event by mutable reference and returns bool can influence what follows, while one that takes
 * it const only reacts. Effects given out go through `Owner->Effect` with the script's own
 * `AddedbyUid`, so they are credited to whoever added the script.
 */
#include "battle/effects/behaviors/BehaviorEffects.h"

#include <utility>

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/behaviors/DeathBehavior.h"
#include "battle/behaviors/SleepBehavior.h"
#include "battle/core/BattleUtility.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

void DoSleepEffect::OnBegin() {
    if (BattleActor* actor = OwnerActor()) {
        actor->Behavior.Do<SleepBehavior>();
    }
}

void DoSleepEffect::OnEnd() {
    if (BattleActor* actor = OwnerActor()) {
        SleepBehavior::TryStop(*actor);
    }
}

void OnDeathEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    // Just one listener is registered: `RefuseDeath` calls `OnDoBehavior` itself, so having both
    // would add the effects twice for one death.
    if (IsPreventDeath) {
        AutoRemoveListener.Listen(*Owner, this, &OnDeathEffect::RefuseDeath);
    } else {
        AutoRemoveListener.Listen(*Owner, this, &OnDeathEffect::OnDoBehavior);
    }
}

bool OnDeathEffect::RefuseDeath(DoBehaviorEvent& start) {
    OnDoBehavior(start);
    // False refuses the start, so death is blocked and other behaviours go on.
    return !start.Behavior->Is<DeathBehavior>();
}

void OnDeathEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    if (start.Behavior->Is<DeathBehavior>()) {
        Owner->Effect.AddConfigEffects(AddEffects, AddedbyUid);
    }
}

void OnDoAttackEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    if (IsAttackTriggerTime) {
        AutoRemoveListener.Listen(*Owner, this, &OnDoAttackEffect::OnAttackTrigger);
    } else {
        AutoRemoveListener.Listen(*Owner, this, &OnDoAttackEffect::OnDoBehavior);
    }
}

void OnDoAttackEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    if (start.Behavior->Is<AttackBehavior>()) {
        Trigger();
    }
}

void OnDoAttackEffect::OnTrigger() {
    // With `Count` 3 the first two attacks trigger without adding anything, the third adds
    // `Effects` and sets the count back to 0.
    if (CountOne()) {
        Owner->Effect.AddConfigEffects(Effects, AddedbyUid);
    }
}

void OnDoBehaviorTriggerEffect::OnBegin() {
    BattleTriggerEffectScript::OnBegin();
    AutoRemoveListener.Listen(*Owner, this, &OnDoBehaviorTriggerEffect::OnDoBehavior);
}

void OnDoBehaviorTriggerEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    if (HasFlag(Names, start.Behavior->Name())) {
        Owner->Effect.AddConfigEffects(AddEffects, AddedbyUid);
    }
}

void PlayerActorRoundRetainHpTillDeathEffect::OnBegin() {
    using T = PlayerActorRoundRetainHpTillDeathEffect;
    AutoRemoveListener.Listen(*Scene, this, &T::RememberHp);
    AutoRemoveListener.Listen(*Scene, this, &T::RestoreHp);
    AutoRemoveListener.Listen(*Owner, this, &T::OnDoBehavior);
}

bool PlayerActorRoundRetainHpTillDeathEffect::RememberHp(BattleRestEvent& /*rest*/) {
    if (const auto* hero = Owner->As<BattleActor>()) {
        mOldHp = hero->Property[BattleProperty::EName::Hp];
    }
    // The rest is never refused, the hit points are merely noted before it.
    return true;
}

void PlayerActorRoundRetainHpTillDeathEffect::RestoreHp(const BattleRestEvent& /*rest*/) {
    // The exchange empties `mOldHp`, so a value is restored once. It is set only when `RememberHp`
    // found an actor, which is why `OwnerActor()` is not tested here.
    if (const std::optional<int32_t> hp = std::exchange(mOldHp, std::nullopt)) {
        OwnerActor()->Property.Set(this, AddedbyUid, BattleProperty::EName::Hp, *hp);
    }
}

void PlayerActorRoundRetainHpTillDeathEffect::OnDoBehavior(const DoBehaviorEvent& start) {
    if (!start.Behavior->Is<DeathBehavior>()) {
        return;
    }
    // A hero that was sold in mid-fight fights on without a player.
    if (BattlePlayer* player = BattleUtility::FindActorPlayer(start.Behavior->Owner)) {
        const int32_t index = player->FightingActorIndexOf(Owner->Uid.SelfUid);
        FDebug::Assert(index >= 0, "not found fighting actor: {0}|{1}", *player, *Owner);
        player->RemoveFightingActor(index, false);
    }
}

} // namespace Battle
