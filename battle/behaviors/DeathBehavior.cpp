#include "battle/behaviors/DeathBehavior.h"

#include "battle/actors/BattleActor.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

void DeathBehavior::Initialize() {
    Owner.Timer.AddFrame({this, &DeathBehavior::CheckDeath}, 1, BattleTimer::FOREVER);
    // For the actor's whole life, because a registration at the moment of death would allocate in mid-fight.
    Owner.Listen(this, &DeathBehavior::AllowsChange);
}

void DeathBehavior::OnBegin(const Param&) {
    Owner.Effect.ClearDuration(EBattleCompareOperator::Greater, DurationOf(EBattleEffectDurationType::DontClearUp));
    Owner.ReleaseMapPos();
}

void DeathBehavior::Update() {
    const BattleNumber deathTime = Owner.ActorData.DeathTime;
    if (deathTime > 0 && ElapsedTime() >= deathTime && BattleUtility::FindActorPlayer(Owner) == nullptr) {
        Scene.RemoveObject(Owner.Uid.SelfUid);
    }
}

void DeathBehavior::CheckDeath() {
    if (!IsRunning() && Owner.Property[BattleProperty::EName::Hp] <= 0) {
        Owner.Behavior.Do<DeathBehavior>();
    }
}

/// The other properties stay open, so that effects, halos and items can take their bonuses back from the dead.
bool DeathBehavior::AllowsChange(const PropertyChangeEvent& change) {
    // A cast that death cuts short clears its effects before death begins; they must not revive or kill again either.
    const bool isDead = IsRunning() || Owner.Behavior.IsTakingOver(NAME);
    return !isDead || (change.Name != BattleProperty::EName::Hp && change.Name != BattleProperty::EName::Mp);
}

} // namespace Battle
