/*
 * Answers two lookups: the player who fields an actor, by searching the line-ups of the scene's
 * players, and a team's facing, by way of the scene's row and its map's row.
 */
#include "battle/core/BattleUtility.h"

#include "battle/actors/BattleActor.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {

BattlePlayer* BattleUtility::FindActorPlayer(const BattleActor& actor, bool isThrowOnError) {
    for (const auto& player : actor.Scene.Players) {
        if (player->FightingActorUids.Contains(actor.Uid.SelfUid)) {
            return player.get();
        }
    }
    if (isThrowOnError) {
        throw Quarn::KeyNotFoundError("not found BattleObject uid:" + actor.ToString());
    }
    return nullptr;
}

int32_t BattleUtility::GetTeamDefaultAngle(uint32_t sceneSid, uint8_t team) {
    const uint32_t mapSid = Config<BattleSceneData>::GetRef(sceneSid).MapSid;
    const std::vector<int32_t>& angles = Config<BattleSceneMapData>::GetRef(mapSid).TeamAngles;
    // A team past the end takes the last angle: with 0 and 180 listed, team 5 gets 180.
    return angles.empty() ? 0 : angles[std::min<size_t>(team, angles.size() - 1)];
}

} // namespace Battle
