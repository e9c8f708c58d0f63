/*
 * Builds a minimal list of players for a scene, creating its script only to look at the type.
 */
#include "battle/players/PlainPlayers.h"

#include "battle/rounds/PVPSceneScript.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {

std::vector<BattlePlayerData> PlainPlayers(uint32_t sceneSid) {
    std::vector<BattlePlayerData> players{{.Id = 1, .Team = 0, .Name = "Player 1"}};
    const auto script = Config<BattleSceneData>::Get(sceneSid).Script.New<SceneScript>();
    // The cast alone decides: a `PVPSceneScript` adds a second player, and with any other script
    // there is just one.
    if (dynamic_cast<const PVPSceneScript*>(script.get()) != nullptr) {
        players.push_back({.Id = 2, .Team = 1, .Name = "Player 2"});
    }
    return players;
}

} // namespace Battle
