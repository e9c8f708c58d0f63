/*
 * Picks a tile for a hero by working out where the player's front line stands and which way it
 * faces, then scoring the map's tiles against that line. With a main base in a `PVESceneScript`
 * the line stands before the base, towards the enemy points; otherwise it stands on the player's
 * side of the centre. Nothing is reserved, so an answer holds only until the tiles change.
 */
#include "tools/sim/Formation.h"

#include "battle/actors/BattleActor.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using namespace Battle;

/// These are in world units.
constexpr float FRONT_BEFORE_BASE = 3.6F;
constexpr float FRONT_BEHIND_CENTRE = 1.8F;
constexpr float LINE_SPACING = 2.4F;
/// How much worse it is to stand out of line than to stand further out along it.
constexpr float DEPTH_WEIGHT = 3;

struct FrontLine {
    FVector2 Middle;
    FVector2 Facing;
};

FrontLine LineBeforeBase(const BattleScene& scene, FVector2 base) {
    const auto& map = Config<BattleSceneMapData>::Get(Config<BattleSceneData>::Get(scene.Sid()).MapSid);
    FVector2 threat;
    for (const int32_t point : map.Points.at(std::string(PVESceneScript::ENEMY_POINTS))) {
        // The offsets are summed before they are normalised, so a farther point pulls harder:
        // offsets (6, 0) and (0, 2) give (6, 2), mostly along the first.
        threat = threat + (scene.Map.MapToWorldPos(scene.Map.IndexToPos(point)) - base);
    }
    const FVector2 facing = threat.Normalize();
    return {.Middle = base + facing * FRONT_BEFORE_BASE, .Facing = facing};
}

FrontLine FrontLineOf(const BattlePlayer& player) {
    const BattleScene& scene = player.Scene;
    const auto* waves = dynamic_cast<const PVESceneScript*>(scene.Script.get());
    if (waves != nullptr && waves->MainBase) {
        return LineBeforeBase(scene, waves->MainBase->Position());
    }
    const FVector2 farCorner = scene.Map.MapToWorldPos({scene.Map.Width() - 1, scene.Map.Height() - 1});
    const FVector2 centre = (scene.Map.MapToWorldPos({0, 0}) + farCorner) * 0.5F;
    const FVector2 facing =
        BattleObject::DirectionOf(BattleUtility::GetTeamDefaultAngle(scene.Sid(), player.Data.Team));
    return {.Middle = centre - facing * FRONT_BEHIND_CENTRE, .Facing = facing};
}

} // namespace

std::optional<HexMapPos> ChooseFormationTile(const BattlePlayer& player, bool isFrontLine) {
    const Quarn::HexMap& map = player.Scene.Map;
    const FrontLine line = FrontLineOf(player);
    const FVector2 middle = isFrontLine ? line.Middle : line.Middle - line.Facing * LINE_SPACING;

    std::optional<HexMapPos> best;
    float bestCost = 0;
    for (int32_t index = 0; index < std::ssize(map.Tiles()); ++index) {
        const HexMapPos tile = map.IndexToPos(index);
        const FVector2 offset = map.MapToWorldPos(tile) - middle;
        const float depth = FVector2::Dot(offset, line.Facing);
        // Depth counts in the distance and again in the weight: 1 unit out of line costs 1 + 3 =
        // 4, as much as 2 units along it.
        const float cost = FVector2::Dot(offset, offset) + DEPTH_WEIGHT * depth * depth;
        // On a tie the lower index wins, and vacancy is looked up only for a tile that would win.
        if ((!best || cost < bestCost) && BattlePlayer::IsTileVacant(player.Scene, tile)) {
            best = tile;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace Game
