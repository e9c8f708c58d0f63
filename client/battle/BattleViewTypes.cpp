/*
 * Registers the battle camera, the debug hex map renderer and six effect scripts with the
 * component registry in one call, keeping no state of its own.
 */
#include "client/battle/BattleViewTypes.h"

#include "client/battle/debug/BattleDebugHexMapRenderer.h"
#include "client/battle/effects/FXAssetScripts.h"
#include "client/battle/input/BattleCamera.h"
#include "platform/scene/ComponentTypes.h"

namespace Game {

using Platform::ComponentTypes;

void RegisterBattleViewTypes() {
    ComponentTypes::Register<BattleCamera, BattleDebugHexMapRenderer>();
    ComponentTypes::Register<DontFollowOwnerFXAsset, DurationFXAsset, EffectFXAsset, StacksCountViewFXAsset,
                             ToHitValueTipsPointFXAsset, ToHudPointFXAsset>();
}

} // namespace Game
