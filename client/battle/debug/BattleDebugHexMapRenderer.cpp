/*
 * Draws the battle's hex tiles, repainted from the map's flags when marking is on, at most once
 * per frame number and not while no map is set.
 */
#include "client/battle/debug/BattleDebugHexMapRenderer.h"

#include <algorithm>

#include "battle/objects/BattleObject.h"
#include "client/battle/BattleManager.h"
#include "engine/HexMapRenderer.h"
#include "platform/scene/Time.h"

namespace Game {

void BattleDebugHexMapRenderer::OnUpdate() {
    Quarn::HexMapRenderer& tiles = BattleManager::HexMapRenderer();
    if (tiles.Map() == nullptr || mUpdateFrame == Platform::Time::FrameCount()) {
        return;
    }
    mUpdateFrame = Platform::Time::FrameCount();
    if (IsMarkColors) {
        // One colour is written per tile, so Colors must hold at least as many entries as the map
        // has tiles.
        std::ranges::transform(tiles.Map()->Tiles(), tiles.Colors.begin(), [](uint8_t flags) {
            return ToVec4(flags == Battle::BattleObject::FREE_TILE ? Platform::Colors::WHITE : Platform::Colors::RED);
        });
        tiles.DirtyColors();
    }
    tiles.Draw();
}

} // namespace Game
