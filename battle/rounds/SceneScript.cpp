/*
 * Drives the cycle of rest and fight through callbacks on the scene's global timer. `Rest` asks
 * `NextRound` whether to go on, resets the field and books `RestPassTime`, which counts down to
 * `Fire`. `Fire` books `FightingUpdate` in its place, and the derived script's check calls
 * `DelayRest` to come back to `Rest`. `Rest` and `Fire` each remove the other phase's repeating
 * callback before they book their own, so countdown and fight checks do not overlap.
 */
#include "battle/rounds/SceneScript.h"

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

using EName = BattleProperty::EName;

constexpr int MAX_KEPT_ACTORS = 256;
constexpr BattleNumber ONE_SECOND = 1;

template <class Visitor>
void ForEachHeroOf(BattlePlayer& player, Visitor visit) {
    for (int32_t index = 0; index < player.FightingActors.Count(); ++index) {
        visit(player, index);
    }
}

template <class Visitor>
void ForEachHero(const BattleScene& scene, Visitor visit) {
    for (const auto& player : scene.Players) {
        ForEachHeroOf(*player, visit);
    }
}

void Restore(BattleActor& hero) {
    hero.Effect.ClearDuration(EBattleCompareOperator::Greater, DurationOf(EBattleEffectDurationType::SkillPassive));
    hero.Behavior.StopAll();
    hero.PauseTime = 0;
    hero.Angle = BattleUtility::GetTeamDefaultAngle(hero.Scene.Sid(), hero.Team);
    // All heroes give up their tiles before any is placed again, so two that traded places in the
    // fight do not block each other.
    hero.ReleaseMapPos();
    // Raised for the rest only: `Fire` sets it back to 0.
    ++hero.GodCount;
    hero.Property.Store(EName::Hp, hero.Property[EName::HpMax]);
    // Unlike health, this returns to the value in the hero's data and not to a maximum.
    hero.Property.Store(EName::Mp, hero.ActorData.Prop(EName::Mp).Value);
}

} // namespace

void SceneScript::Rest() {
    Scene->GlobalTimer.Remove({this, &SceneScript::FightingUpdate});
    RestTimeout = Config<BattleSceneData>::GetRef(Scene->Sid()).RestTime;
    if (!NextRound()) {
        // Nothing is booked on the timer here, so the cycle stops once the battle has ended.
        return;
    }
    // Capture listeners hear of the rest before the field is reset, finish listeners after it.
    BattleRestEvent event;
    Scene->DispatchCaptureEvent(event);
    OnRest();
    Scene->DispatchFinishEvent(event);
    Scene->GlobalTimer.AddTime({this, &SceneScript::RestPassTime}, ONE_SECOND, BattleTimer::FOREVER);
}

void SceneScript::RestPassTime() {
    // A rest time of 30 fires on the thirtieth tick; one of 0 or less fires on the first.
    if (--RestTimeout <= 0) {
        Fire();
    }
}

void SceneScript::Fire() {
    // Needed when the fight begins before the countdown has run out, as `IsResting` looks at this
    // value.
    RestTimeout = 0;
    Scene->GlobalTimer.Remove({this, &SceneScript::RestPassTime});
    ForEachHero(*Scene, [](BattlePlayer& player, int32_t index) { player.GetFightingActor(index).GodCount = 0; });
    // Comes before the event, so its listeners already find what the derived script has spawned.
    OnFire();
    Scene->DispatchFinishEvent(BattleFireEvent{});
    Scene->GlobalTimer.AddTime({this, &SceneScript::FightingUpdate}, ONE_SECOND, BattleTimer::FOREVER);
}

void SceneScript::DelayRest() {
    // Stopping the checks at once keeps the same result from being counted again during the second
    // before the rest, which would charge life or pay gold twice.
    Scene->GlobalTimer.Remove({this, &SceneScript::FightingUpdate});
    Scene->GlobalTimer.AddTime({this, &SceneScript::Rest}, ONE_SECOND);
}

void SceneScript::ClearTimer() {
    Scene->GlobalTimer.Remove({this, &SceneScript::FightingUpdate});
    Scene->GlobalTimer.Remove({this, &SceneScript::RestPassTime});
}

bool SceneScript::NextRound() {
    PayPlayers();
    ++RoundIndex;
    return true;
}

void SceneScript::PayPlayers() {
    const int32_t gold = Config<BattleSceneData>::GetRef(Scene->Sid()).AddGold;
    for (const auto& player : Scene->Players) {
        player->AddGold(gold);
    }
}

void SceneScript::EndBattle(uint8_t victoryTeam) {
    // Set before the event goes out, so that listeners already see the battle as over.
    mIsOver = true;
    ClearTimer();
    Scene->DispatchFinishEvent(BattleGameOverEvent{.VictoryTeam = victoryTeam});
}

void SceneScript::Reset() {
    KeptActors::Storage<MAX_KEPT_ACTORS> storage;
    KeptActors kept(storage);
    // The order matters: the removal needs the complete set, and the heroes return once the
    // removed objects are off the field.
    ResetGetAllPlayerActors(kept);
    ResetRemoveAllObjects(kept);
    ResetPlayerActors();
}

void SceneScript::ResetGetAllPlayerActors(KeptActors& kept) {
    ForEachHero(*Scene, [&kept](BattlePlayer& player, int32_t index) {
        FDebug::Assert(kept.Length() < MAX_KEPT_ACTORS, "more than {0} actors to keep", MAX_KEPT_ACTORS);
        kept.Add(player.FightingActors[index].Uid);
    });
}

void SceneScript::ResetRemoveAllObjects(const KeptActors& kept) {
    // Walk by index: a removal ends effects, and those may remove further objects.
    for (size_t i = Scene->BattleObjects().size(); i-- > 0;) {
        // One removal may take several objects along. If ten shrink to six while index 9 is
        // handled, indexes 8 to 6 no longer exist and are skipped.
        if (i >= Scene->BattleObjects().size()) {
            continue;
        }
        const BattleObject& object = *Scene->BattleObjects()[i];
        // Being in the set is not enough: anything that is not an actor of a player's team goes.
        const bool isPlayerActor = object.Type() == EBattleObjectType::Actor && object.Team < BattleDef::ENEMY_TEAM;
        if (!isPlayerActor || !kept.Contains(object.Uid.SelfUid)) {
            Scene->RemoveObject(object.Uid.SelfUid);
        }
    }
}

void SceneScript::ResetPlayerActors() {
    ForEachHero(*Scene, [](BattlePlayer& player, int32_t index) { Restore(player.GetFightingActor(index)); });
    // Player by player: the effects of one player's compositions begin before the next player's heroes are back.
    for (const auto& player : Scene->Players) {
        ReturnHeroesToTiles(*player);
        player->Compos.Refresh();
    }
}

/// Something that outlasts the reset, such as a base that was pushed, may stand on a hero's tile. That hero takes a new
/// tile nearby, but only once the player's other heroes hold theirs.
void SceneScript::ReturnHeroesToTiles(BattlePlayer& player) {
    const Quarn::HexMap& map = Scene->Map;
    ForEachHeroOf(player, [&map](BattlePlayer& owner, int32_t index) {
        // `FightingActors` holds the tile the player chose, which is where the hero returns to,
        // wherever the fight has taken it.
        if (map.IsValid(owner.FightingActors[index].Pos, BattleObject::FREE_TILE)) {
            owner.FightingActorDataSync(index, false);
        }
    });
    ForEachHeroOf(player, [&map](BattlePlayer& owner, int32_t index) {
        // The first pass has already placed this hero.
        if (owner.GetFightingActor(index).IsMapPositionLock()) {
            return;
        }
        // Without a free tile nearby, the hero stays off the map.
        if (const auto tile = map.FindNearValidPos(owner.FightingActors[index].Pos, BattleObject::FREE_TILE)) {
            owner.SetFightingActorPos(index, *tile, false);
        }
    });
}

void SceneScript::Describe(BattleStateWriter& writer) const {
    writer.Section("Round", RoundIndex);
    writer.Write("RestTimeout", RestTimeout);
    writer.Write("IsOver", mIsOver);
}

} // namespace Battle
