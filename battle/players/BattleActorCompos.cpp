/*
 * Refresh brings the sets in HaveCompos into step with the line-up, first adding sids that have
 * arrived and then dropping those that have left. A composition that lost a member has its effects
 * removed, and one whose set is as large as its member list has them granted. It must run after
 * the line-up and the scene are updated, because effects are reached through the actors of the
 * recorded heroes.
 */
#include "battle/players/BattleActorCompos.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/players/BattlePlayer.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

/// Visits each fighter to which the composition gives an effect, with that effect.
template <class Visitor>
void ForEachBonus(const BattlePlayer& player, const BattleActorCompoData& data, Visitor visit) {
    for (const BattleActorCompoMemberData member : data.Members) {
        // A member without an effect fails the condition at once, so its fighters are not even
        // looked at.
        for (int32_t i = player.FightingActors.Count(); member.Effect != 0 && i-- > 0;) {
            if (player.FightingActors[i].Sid == member.ActorSid) {
                visit(player.GetFightingActor(i), member.Effect);
            }
        }
    }
}

} // namespace

void BattleActorCompos::Refresh() {
    FDebug::Assert(Player.FightingActors.Count() <= BattlePlayer::MAX_FIGHTING_ACTORS);
    // A sid counts as gone only when no record has it, so losing one of two copies keeps the
    // composition.
    const auto hasLeft = [this](uint32_t sid) {
        return std::ranges::none_of(Player.FightingActors, [sid](const auto& record) { return record.Sid == sid; });
    };

    // Arrivals come first, so a set completed by the newest hero is activated in this same pass.
    bool isChanged = AddNewMembers();
    for (auto&& [compoSid, members] : HaveCompos) {
        const BattleActorCompoData& data = Config<BattleActorCompoData>::Get(compoSid);
        if (std::erase_if(members, hasLeft) > 0) {
            DeactiveCompoEffect(data);
            isChanged = true;
        } else if (members.size() == data.Members.size()) {
            // This runs on each refresh, changed or not, since a second copy of a member leaves
            // the set as it was but still needs the effect.
            TryActivateCompoEffect(data);
        }
    }
    if (isChanged) {
        Player.DispatchFinishEvent(CompoRefreshEvent{});
    }
}

bool BattleActorCompos::AddNewMembers() {
    bool isAnyNew = false;
    for (const BattlePlayerFightActorData& record : Player.FightingActors) {
        if (const auto* compos = BattleActorCompoFinder::ActorCompos().Find(record.Sid)) {
            for (const BattleActorCompoFinder::CompoData compo : *compos) {
                // The insertion reports true only for a sid that was not yet in the set, so
                // repeated copies are no change.
                isAnyNew |= HaveCompos.GetOrAddValueRef(compo.CompoSid).insert(record.Sid).second;
            }
        }
    }
    return isAnyNew;
}

void BattleActorCompos::TryActivateCompoEffect(const BattleActorCompoData& data) {
    ForEachBonus(Player, data, [](BattleActor& hero, uint32_t effect) {
        if (hero.Effect.Find(effect) != nullptr) {
            return;
        }
        if (BattleEffectScript* script = hero.Effect.AddConfigEffect(effect, hero.Uid)) {
            script->Duration = DurationOf(EBattleEffectDurationType::ActorCompo);
        }
    });
}

void BattleActorCompos::DeactiveCompoEffect(const BattleActorCompoData& data) {
    ForEachBonus(Player, data, [](BattleActor& hero, uint32_t effect) { hero.Effect.Remove(effect); });
}

} // namespace Battle
