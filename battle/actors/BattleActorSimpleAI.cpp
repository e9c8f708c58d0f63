/*
 * Picks an actor's next behaviour once a frame, in a fixed order: skills first, then an attack on
 * a target in reach, then a walk toward it. It only makes requests; the behaviour system may turn
 * each one down, and the AI then tries again in a later frame. The target is remembered by uid
 * between frames, and a hit taken while walking can replace it.
 */
#include "battle/actors/BattleActorSimpleAI.h"

#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/behaviors/IdleBehavior.h"
#include "battle/behaviors/MoveBehavior.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {
namespace {

using EResult = BattleBehaviorSystem::EResult;

/// Seconds.
constexpr BattleNumber SKILL_CHECK_INTERVAL = 1;

} // namespace

BattleActorSimpleAI::BattleActorSimpleAI(BattleActor& actor) : Scene(actor.Scene), Actor(actor) {}

void BattleActorSimpleAI::OnBegin() {
    Actor.Listen(this, &BattleActorSimpleAI::OnBeHit);
}

void BattleActorSimpleAI::OnEnd() {
    Actor.RemoveListen(this, &BattleActorSimpleAI::OnBeHit);
    // Also drops `DisableCount`, so an actor that enters again starts with its AI enabled.
    Data = {};
}

void BattleActorSimpleAI::Update() {
    if (Data.DisableCount == 0) {
        UpdateFighting();
    }
}

void BattleActorSimpleAI::UpdateFighting() {
    // An actor busy with anything else starts no skill or attack, but it still refreshes its
    // target and may ask to chase it.
    const bool isReady = Actor.Behavior.IsRunning<IdleBehavior>() || Actor.Behavior.IsRunning<MoveBehavior>();
    if (isReady && TryCastSkills()) {
        return;
    }
    const BattleActor* target = RefreshTarget();
    if (target == nullptr) {
        return;
    }
    if (!Actor.IsInAttackDistance(*target)) {
        Chase(*target);
        return;
    }
    Actor.IsRepairPosition = true;
    if (isReady) {
        Attack(*target);
    }
}

bool BattleActorSimpleAI::TryCastSkills() {
    const auto skillCount = static_cast<int32_t>(Actor.ActorData.Skills.size());
    // Only a round in which no skill was cast starts the wait. After a failure at second 10 the
    // skills are tried again once the time is past 11, not at 11 itself.
    if (skillCount == 0 || Scene.Time() - Data.LastCheckSkill <= SKILL_CHECK_INTERVAL) {
        return false;
    }
    bool hasCast = false;
    for (int32_t index = 0; index < skillCount; ++index) {
        // Does not stop at the first success: the remaining skills are still offered, and the
        // behaviour system decides whether they may start.
        hasCast |= TryCastSkill(index);
    }
    if (!hasCast) {
        Data.LastCheckSkill = Scene.Time();
    }
    return hasCast;
}

bool BattleActorSimpleAI::TryCastSkill(int32_t index) {
    SkillBehavior::Params params{.Index = index};
    // Asked before a target is known, so that the search is made only for a skill that could
    // start. `Do` can still fail afterwards, for example when a listener refuses.
    if (Actor.Behavior.CheckDo<SkillBehavior>(params) == EResult::Failure) {
        return false;
    }
    const BattleSelectorData& selector = Actor.Behavior.Get<SkillBehavior>().SkillSelectors[index];
    const BattleActor* target = BattleSelector::SelectFirstActor(selector, Actor);
    if (target == nullptr) {
        return false;
    }
    Actor.Look(target->Position());
    params.Target = target->Uid.SelfUid;
    params.TargetPoint = target->Position();
    return Actor.Behavior.Do<SkillBehavior>(params) != EResult::Failure;
}

// A kept target is not compared with nearer enemies. With an `AttackDistance` of 2, a target at
// distance 1 is attacked, one at 2 is kept and chased, and one at 3 is replaced by the nearest
// enemy.
BattleActor* BattleActorSimpleAI::RefreshTarget() {
    auto* target = Scene.GetBattleObject<BattleActor>(Data.FoundTargetUid);
    // One tile out of reach is still close enough to keep the target, so that it does not flip while both walk.
    const bool isKept = target != nullptr && target->Property[BattleProperty::EName::Hp] > 0 &&
                        Actor.DistanceTo(*target) <= Actor.ActorData.AttackDistance;
    if (!isKept) {
        target = BattleSelector::SelectFirstActor(AttackBehavior::DefaultSelectorData(), Actor);
        Data.FoundTargetUid = target != nullptr ? target->Uid.SelfUid : 0;
    }
    return target;
}

void BattleActorSimpleAI::Attack(const BattleActor& target) {
    if (Actor.Behavior.Do<AttackBehavior>(target.Uid.SelfUid) == EResult::Failure) {
        // The target is in reach, so an actor whose attack is not yet due stands and waits instead
        // of walking on.
        Actor.Behavior.Stop<MoveBehavior>();
    }
}

void BattleActorSimpleAI::Chase(const BattleActor& target) {
    const MoveBehavior& move = Actor.Behavior.Get<MoveBehavior>();
    // Asking again for the same target would renew the walk every frame.
    if (!move.IsRunning() || move.P.ToTargetUid != target.Uid.SelfUid) {
        Actor.Behavior.Do<MoveBehavior>({.ToTargetUid = target.Uid.SelfUid});
    }
}

void BattleActorSimpleAI::OnBeHit(const BeHitEvent& hit) {
    // Damage is negative here, so zero and healing are ignored. An actor that is not walking keeps
    // its target.
    if (!Actor.Behavior.IsRunning<MoveBehavior>() || hit.Damage.Value >= 0) {
        return;
    }
    const BattleActor* attacker = hit.AttackerUid.GetActor(Scene);
    if (attacker != nullptr && Actor.IsInAttackDistance(*attacker)) {
        Data.FoundTargetUid = attacker->Uid.SelfUid;
        Actor.IsRepairPosition = true;
    }
}

} // namespace Battle
