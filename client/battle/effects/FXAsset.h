#pragma once

#include <string>

#include "base/Lifetime.h"
#include "battle/core/BattleFwd.h"
#include "engine/assets/AssetLoading.h"
#include "platform/Maths.h"

namespace Game {

class BattleObjectView;

/// One visual effect: it is loaded, put on its owner's view, and handed to the scripts on its root, which decide where
/// it sits and how long it lives. One that shows a simulation effect and has no such script ends with that effect.
class FXAsset {
public:
    std::string Path;
    Quarn::Weak<BattleObjectView> Owner;
    /// Absent for a one-shot visual, and once the effect has ended.
    Quarn::Weak<Battle::BattleEffectScript> Effect;

    /// Starts a visual; nothing for a blank path.
    static void Create(const std::string& path, BattleObjectView& owner, Battle::BattleEffectScript* effect = nullptr);
    /// Starts the visual as `Owner` and `Effect` stand now. One without an owner lies under the effect root.
    void Load(const std::string& path);

private:
    static void OnLoadComplete(const Quarn::AssetLoading::Params& result);

    Platform::Node& Instantiate(Quarn::AssetLoaded& loaded) const;

    /// A load that outlasts its battle shows nothing.
    Quarn::Weak<Battle::BattleScene> mScene;
    /// Where the visual appears when its owner is gone by then.
    Platform::Vec3 mOwnerPosition{0};
};

/// A script on the root of an effect. `Param` is set before its first frame.
class IFXAssetScriptable {
public:
    FXAsset Param;

protected:
    ~IFXAssetScriptable() = default;
};

} // namespace Game
