/*
 * Turns a trigger into new actors. A capture event lets listeners refuse the batch or change its
 * star and count, the actors are then made one by one, and a finish event reports those that
 * arrived. Summons tied to the effect stay listed in `Children` until `OnEnd` sets their hit
 * points to 0.
 */
#include "battle/effects/spawning/SummonEffect.h"

#include <utility>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

void SummonEffect::OnTrigger() {
    BattleActor* actor = OwnerActor();
    if (actor == nullptr) {
        return;
    }
    SummonEvent event{
        .Summoner = AddedbyUid, .Star = Star >= 0 ? static_cast<uint8_t>(Star) : actor->Star, .Count = Count};
    if (!actor->DispatchCaptureEvent(event)) {
        return;
    }

    std::vector<uint32_t> summoned;
    // Star and count are read from the event, so a listener's changes hold. An arrival can end the
    // effect or take the owner out of the scene, hence the check before each summon.
    for (int i = 0; i < event.Count && !HasEnded() && actor->IsInScene(); ++i) {
        if (const BattleActor* child = Summon(actor->Team, event.Star)) {
            summoned.push_back(child->Uid.SelfUid);
        }
    }
    if (IsLifeTimeToEffect) {
        Children.insert(Children.end(), summoned.begin(), summoned.end());
    }
    if (HasEnded()) {
        // A summon's arrival ended the effect, before these were on its list.
        OnEnd();
    }
    // From here the count is of actual arrivals: 3 asked for with room for 2 gives 2.
    event.Count = static_cast<uint8_t>(summoned.size());
    event.Children = summoned;
    actor->DispatchFinishEvent(event);
}

const BattleActor* SummonEffect::Summon(uint8_t team, uint8_t star) {
    auto& child = Scene->CreateObject<BattleActor>(AddedbyUid);
    child.Star = star;
    child.Team = team;
    if (!child.SetPosition(Owner->MapPosition(), true)) {
        return nullptr;
    }
    BattleActorConfig::CopyTo(ActorSid, child);
    return Scene->AddObject(child) ? &child : nullptr;
}

void SummonEffect::OnEnd() {
    // The list is emptied before any summon dies, so a repeated call finds nothing left to kill.
    for (const uint32_t uid : std::exchange(Children, {})) {
        if (auto* child = Scene->GetBattleObject<BattleActor>(uid)) {
            child->Property.Set(this, AddedbyUid, BattleProperty::EName::Hp, 0);
        }
    }
}

void SummonEffect::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    for (const uint32_t uid : Children) {
        writer.Write("Child", uid);
    }
}

} // namespace Battle
