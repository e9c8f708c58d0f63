/*
 * Runs the rounds in which players fight each other. `Players` holds each player's life and runs
 * parallel to the scene's players, so one index serves both lists. The fight's check only takes
 * life away and asks for a rest; `NextRound` then finds out whether anybody is out and ends the
 * battle.
 */
#include "battle/rounds/PVPSceneScript.h"

#include <algorithm>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

int32_t CountSurvivors(const BattlePlayer& player) {
    const auto isAlive = [](const BattleObject* object) {
        const auto* actor = object->As<BattleActor>();
        return actor != nullptr && actor->Property[BattleProperty::EName::Hp] > 0;
    };
    return static_cast<int32_t>(std::ranges::count_if(player.Scene.BattleTeamObjects(player.Data.Team), isAlive));
}

} // namespace

void PVPSceneScript::Start() {
    Players.assign(Scene->Players.size(), {.Hp = MAX_HP});
    Rest();
}

bool PVPSceneScript::NextRound() {
    if (std::ranges::any_of(Players, [](PlayerPVPData player) { return player.Hp < 1; })) {
        EndBattle(FirstLivingTeam());
        return false;
    }
    PayPlayers();
    // The base version pays a second time and advances `RoundIndex`.
    return SceneScript::NextRound();
}

uint8_t PVPSceneScript::FirstLivingTeam() const {
    for (size_t i = 0; i < Players.size(); ++i) {
        if (Players[i].Hp > 0) {
            return Scene->Players[i]->Data.Team;
        }
    }
    // Reached when all players ran out of life in the same round.
    return BattleGameOverEvent::NO_TEAM;
}

void PVPSceneScript::FightingUpdate() {
    // A player who loses life has no survivors, so this total counts only the others' heroes.
    int32_t allSurvivors = 0;
    for (const auto& player : Scene->Players) {
        allSurvivors += CountSurvivors(*player);
    }
    bool isDecided = false;
    for (size_t i = 0; i < Players.size(); ++i) {
        if (CountSurvivors(*Scene->Players[i]) == 0) {
            // In the third round `RoundIndex` is 2: four survivors cost 12, while seven would cost
            // 21 and are capped at 20. If nobody is left on any side, the loss is 0 and the round
            // still ends.
            Players[i].Hp -= std::min(MAX_LOSS_PER_ROUND, allSurvivors * (RoundIndex + 1));
            isDecided = true;
        }
    }
    if (isDecided) {
        DelayRest();
    }
}

void PVPSceneScript::Describe(BattleStateWriter& writer) const {
    SceneScript::Describe(writer);
    for (const PlayerPVPData player : Players) {
        writer.Write("Hp", player.Hp);
    }
}

} // namespace Battle
