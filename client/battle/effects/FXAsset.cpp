/*
 * Loads an effect through a callback and, once it is ready, puts an instance under its owner's
 * view or the effect root. The FXAsset itself travels with the load as a copy, and that copy is
 * then given to the scripts on the instance's root.
 */
#include "client/battle/effects/FXAsset.h"

#include "base/text/Trim.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/effects/FXAssetScripts.h"
#include "client/battle/views/BattleObjectView.h"
#include "engine/assets/AssetLoader.h"
#include "platform/scene/Node.h"

namespace Game {

using Platform::Node;

void FXAsset::Create(const std::string& path, BattleObjectView& owner, Battle::BattleEffectScript* effect) {
    if (Quarn::Trim(path).empty()) {
        return;
    }
    FXAsset visual;
    visual.Owner = &owner;
    visual.Effect = effect;
    visual.Load(path);
}

void FXAsset::Load(const std::string& path) {
    Path = path;
    mScene = BattleManager::Scene();
    if (Owner) {
        mOwnerPosition = Owner->GetNode().Position();
    }
    // The copy in std::any keeps the owner, effect, scene and position after the local object in
    // Create is gone.
    Quarn::AssetLoader::Load({}, path, &FXAsset::OnLoadComplete, std::any(*this));
}

void FXAsset::OnLoadComplete(const Quarn::AssetLoading::Params& result) {
    const auto& visual = std::any_cast<const FXAsset&>(result.UserData);
    if (!visual.mScene) {
        return;
    }
    Node& instance = visual.Instantiate(*result.Loaded);
    // An expired effect counts too: one that ended during the load still gets EffectFXAsset, whose
    // first update then finds it missing and destroys the node.
    const bool showsEffect = visual.Effect || visual.Effect.IsExpired();
    if (showsEffect && instance.FindComponent<EffectFXAsset>() == nullptr &&
        instance.FindComponent<DurationFXAsset>() == nullptr) {
        instance.AddComponent<EffectFXAsset>();
    }
    for (const auto& component : instance.Components()) {
        if (auto* const script = dynamic_cast<IFXAssetScriptable*>(component.get())) {
            script->Param = visual;
        }
    }
}

Node& FXAsset::Instantiate(Quarn::AssetLoaded& loaded) const {
    if (Owner) {
        return loaded.Instantiate(Owner->GetNode());
    }
    Node& instance = loaded.Instantiate(BattleManager::EffectRoot());
    // The position is added to the instance's own offset: (0, 1, 0) with an owner at (4, 0, 2)
    // when the load began gives (4, 1, 2).
    instance.SetLocalPosition(instance.LocalPosition() + mOwnerPosition);
    return instance;
}

} // namespace Game
