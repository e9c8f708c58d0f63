#include "client/battle/BattleAssets.h"

#include "battle/scene/BattleSceneData.h"
#include "client/Names.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/Lang.h"
#include "engine/assets/AssetFailures.h"
#include "engine/assets/AssetLoader.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Node.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::AssetLoaded;
using Quarn::AssetLoader;
using Quarn::AssetLoaderPath;
using Quarn::Config;

constexpr const char* TILE_MATERIAL_PATH = "HexMap/HexMapMaterial.material";

Task<> LoadInto(std::shared_ptr<AssetLoaded>& loaded, const Node& keeper, AssetLoaderPath path) {
    loaded = co_await AssetLoader::Load(&keeper, std::move(path));
}

} // namespace

Task<BattleAssets> BattleAssets::Load(uint32_t sceneSid, const Node& keeper) {
    const uint32_t mapSid = Config<Battle::BattleSceneData>::Get(sceneSid).MapSid;
    const AssetLoaderPath map = Config<Battle::BattleSceneMapData>::Get(mapSid).AssetPath;
    const AssetLoaderPath window = AllModuleDefines::BattleUI().UIAssetPath();
    const Quarn::AssetFailures::Claim claim{map, TILE_MATERIAL_PATH, window};
    BattleAssets assets;
    // The window loads its layout itself, and then finds it in the cache.
    std::shared_ptr<AssetLoaded> layout;
    try {
        co_await Quarn::WhenAll(LoadInto(assets.Map, keeper, map),
                                LoadInto(assets.TileMaterial, keeper, TILE_MATERIAL_PATH),
                                LoadInto(layout, keeper, window));
    } catch (const Quarn::CanceledError&) {
        if (claim.First().empty()) {
            throw;
        }
        throw Quarn::IOError(claim.First());
    }
    co_return assets;
}

Task<bool> BattleAssets::Check(uint32_t sceneSid) {
    // A second click meanwhile would pay a second time. The label is the check's own: the first to close a label
    // closes it for everyone who opened it.
    const InputBlocker::Token blocker = InputBlocker::Open("BattleAssets");
    const Node keeper("battle check");
    try {
        co_await Load(sceneSid, keeper);
    } catch (const Quarn::IOError& error) {
        TellOfFailure(error.what());
        co_return false;
    }
    co_return true;
}

void BattleAssets::TellOfFailure(const std::string& failure) {
    AllModuleDefines::MsgBox().OpenUI(Lang::Get("missingFile", failure));
}

} // namespace Game
