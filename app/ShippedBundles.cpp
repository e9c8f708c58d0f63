/*
 * Loads bundles from the shipped store by asset key, dependencies first, and keeps them for the
 * life of the object. The constructor parses the index, and `LoadTemplate` relies on `Load` to
 * look there for a bundle's file and dependencies.
 */
#include "app/ShippedBundles.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/StoreFiles.h"
#include "platform/Files.h"
#include "platform/scene/Template.h"

namespace Game {
namespace {

using Platform::Bundle;
using Quarn::AssetLoader;
using Quarn::StoreFiles;

std::string ShippedPath(std::string_view fileName) {
    return Platform::Files::Join(AssetLoader::ShippedAssetPath(), fileName);
}

} // namespace

ShippedBundles::ShippedBundles() {
    const std::string file = ShippedPath(AssetLoader::INFO_FILE_NAME);
    mIndex = StoreFiles::ParseIndex(Platform::Files::Read(file), file);
}

Platform::Template& ShippedBundles::LoadTemplate(std::string_view path) {
    const auto asset = Load(Platform::ToAssetKey(path)).Find(Bundle::MAIN_NAME);
    auto* const loaded = dynamic_cast<Platform::Template*>(asset.get());
    if (loaded == nullptr) {
        throw Quarn::TypeError(std::string(path) + " is no template");
    }
    return *loaded;
}

Bundle& ShippedBundles::Load(const std::string& key) {
    // A dependency shared by two bundles is read once. The index must hold no cycle, as a bundle
    // enters the map after its dependencies.
    if (const auto loaded = mBundles.find(key); loaded != mBundles.end()) {
        return *loaded->second;
    }
    const Quarn::AssetLoaderInfo::Meta* const meta = mIndex.Find(key);
    if (meta == nullptr) {
        throw Quarn::IOError("the shipped asset store lacks " + key);
    }
    for (const std::string& dependency : meta->Dependencies) {
        Load(dependency);
    }
    // The right side is evaluated first, so a failed read leaves no null entry behind.
    return *(mBundles[key] = Bundle::Load(StoreFiles::ReadAsset(ShippedPath(meta->FileNameStr()), *meta)));
}

} // namespace Game
