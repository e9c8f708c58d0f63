/*
 * Runs the hit action of a skill: the damage is created once at the beginning, and each trigger
 * selects its targets afresh and hits them with it. `Skill` must be set before any call.
 */
#include "battle/skills/BattleSkillAction.h"

#include "battle/actors/BattleActor.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/selection/BattleSelector.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {

BattleScene& BattleSkillAction::Scene() const {
    return Skill->Scene;
}

BattleActor& BattleSkillAction::Owner() const {
    return Skill->Owner;
}

void HitSkillAction::OnBegin() {
    Damage = BattleDamage::Create(Scene(), Owner().Property, Skill->CurrentSkillData().HitData);
}

void HitSkillAction::OnTrigger() {
    const BattleSelectorData& selector = Skill->CurrentSelectorData();
    // Actors in `HitTargets` are passed over; a null set excludes nobody.
    for (BattleActor& target : BattleSelector::SelectActors(selector, Owner(), Skill->HitTargets.get())) {
        BattleHitUtility::HitActor(Owner().Uid, target, Damage);
    }
}

} // namespace Battle
