/*
 * Runs the battle against waves. `Start` reads the spawn points and places the base; after each
 * rest `OnFire` spawns the wave that `RoundIndex` selects, and `FightingUpdate` then looks once a
 * second for a fallen base or a cleared wave. The base is an ordinary scene object, so it lasts
 * from round to round only because this script adds it to the set that the reset keeps.
 */
#include "battle/rounds/PVESceneScript.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/behaviors/DeathBehavior.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

/// Seconds for which the last enemy lies dead before its wave counts as cleared.
constexpr BattleNumber FALL_TIME = 1;

const std::vector<int32_t>& PointsOf(const BattleScene& scene, std::string_view name) {
    const uint32_t mapSid = Config<BattleSceneData>::GetRef(scene.Sid()).MapSid;
    const auto& points = Config<BattleSceneMapData>::GetRef(mapSid).Points;
    const auto found = points.find(std::string(name));
    if (found == points.end()) {
        throw Quarn::KeyNotFoundError(fmt::format("map {} has no points \"{}\"", mapSid, name));
    }
    return found->second;
}

/// Summons do not: they leave with the round.
bool HoldsUpWave(const BattleObject* object) {
    const auto* enemy = object->As<BattleActor>();
    // An object made by another carries its maker's uid as `ParentUid`, so differing uids mark a
    // summon.
    if (enemy == nullptr || enemy->Uid.SelfUid != enemy->Uid.ParentUid) {
        return false;
    }
    const auto& death = enemy->Behavior.Get<DeathBehavior>();
    // Having no health is not enough: an enemy whose death behavior has not started yet, or has
    // run for less than `FALL_TIME`, still holds the wave up.
    return enemy->Property[BattleProperty::EName::Hp] > 0 || !death.IsRunning() || death.ElapsedTime() < FALL_TIME;
}

} // namespace

void PVESceneScript::Start() {
    mEnemyPoints = PointsOf(*Scene, ENEMY_POINTS);
    CreateBase();
    Rest();
}

void PVESceneScript::CreateBase() {
    // Only the first base point is used, and an empty list throws.
    const HexMapPos tile = Scene->Map.IndexToPos(PointsOf(*Scene, BASE_POINTS).at(0));
    auto& base = Scene->CreateObject<BattleActor>();
    base.Team = DefendingTeam();
    const bool isPlaced = base.SetPosition(tile);
    FDebug::Assert(isPlaced, "the base cannot stand on {0}", tile);
    BattleActorConfig::CopyTo(BaseSid, base);
    MainBase = &base;
    Scene->AddObject(base);
}

uint8_t PVESceneScript::DefendingTeam() const {
    return Scene->Players.at(0)->Data.Team;
}

void PVESceneScript::ResetGetAllPlayerActors(KeptActors& kept) {
    SceneScript::ResetGetAllPlayerActors(kept);
    // The weak reference tests false once the base object is gone.
    if (MainBase) {
        kept.Add(MainBase->Uid.SelfUid);
    }
}

bool PVESceneScript::NextRound() {
    // The index starts at -1, so the first call selects wave 0. With three waves the fourth call
    // reaches 3 and the defenders win.
    if (++RoundIndex >= std::ssize(Enemys)) {
        EndBattle(DefendingTeam());
        return false;
    }
    PayPlayers();
    return true;
}

void PVESceneScript::OnFire() {
    EnemyCount = 0;
    for (const int32_t point : mEnemyPoints) {
        for (const BattleSidCount enemies : Enemys.at(RoundIndex)) {
            for (int32_t i = 0; i < enemies.Count; ++i) {
                // With two spawn points and a wave of 3 and 2 enemies, up to 10 are counted.
                EnemyCount += SpawnEnemy(enemies.Sid, point) ? 1 : 0;
            }
        }
    }
}

bool PVESceneScript::SpawnEnemy(uint32_t sid, int32_t point) {
    auto& enemy = Scene->CreateObject<BattleActor>();
    if (!enemy.SetPosition(Scene->Map.IndexToPos(point), true)) {
        // The object was created but never added to the scene, so the scene frees it at the end of
        // a frame.
        return false;
    }
    enemy.Team = BattleDef::ENEMY_TEAM;
    BattleActorConfig::CopyTo(sid, enemy);
    if (DifficutyFactor > 0) {
        for (const BattleProperty::EName name : BattleProperty::IntensifyProps) {
            int32_t& value = enemy.ActorData.Prop(name).Value;
            value = (value * DifficutyFactor).ToInt();
        }
    }
    return Scene->AddObject(enemy);
}

void PVESceneScript::FightingUpdate() {
    // The base is tested first: if it falls in the same second in which the wave is cleared, the
    // battle is lost.
    if (!MainBase || MainBase->Property[BattleProperty::EName::Hp] <= 0) {
        // A wave of which nothing was spawned counts as cleared at the first check.
        EndBattle(BattleDef::ENEMY_TEAM);
    } else if (std::ranges::none_of(Scene->BattleTeamObjects(BattleDef::ENEMY_TEAM), &HoldsUpWave)) {
        PayPlayers();
        DelayRest();
    }
}

void PVESceneScript::Describe(BattleStateWriter& writer) const {
    SceneScript::Describe(writer);
    writer.Write("EnemyCount", EnemyCount);
}

} // namespace Battle
