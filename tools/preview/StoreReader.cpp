/*
 * Opens a store by its index and hands out the root nodes of templates. A path becomes a key, the
 * key finds a bundle, and bundles are loaded on first use and kept.
 */
#include "tools/preview/StoreReader.h"

#include "engine/assets/AssetLoader.h"
#include "platform/Files.h"
#include "serialization/DataSerializer.h"

namespace Game {

using Platform::Bundle;
using Platform::Files;

StoreReader::StoreReader(std::string folder) : mFolder(std::move(folder)) {
    const std::vector<uint8_t> bytes = Files::Read(Files::Join(mFolder, Quarn::AssetLoader::INFO_FILE_NAME));
    Quarn::DataSerializer::Deserialize(mIndex, std::span(bytes));
}

const Platform::Node& StoreReader::TemplateAt(const std::string& path) {
    const auto asset = BundleAt(Platform::ToAssetKey(path)).Find(Bundle::MAIN_NAME);
    // A bundle without a main asset gives null here as well, so it ends in the same error as an
    // asset of another type.
    const auto* tree = dynamic_cast<const Platform::Template*>(asset.get());
    if (tree == nullptr) {
        throw Quarn::TypeError(path + " is no template");
    }
    // The node belongs to the bundle, so use it no longer than this reader lives.
    return tree->Root();
}

Bundle& StoreReader::BundleAt(const std::string& key) {
    if (!mBundles.contains(key)) {
        const Quarn::AssetLoaderInfo::Meta* meta = mIndex.Find(key);
        if (meta == nullptr) {
            throw Quarn::KeyNotFoundError("the store has no " + key);
        }
        // Dependencies are loaded first, each with its own before it. They must not form a circle,
        // as a bundle is recorded only once it is loaded.
        for (const std::string& dependency : meta->Dependencies) {
            BundleAt(dependency);
        }
        mBundles[key] = Bundle::Load(Files::Read(Files::Join(mFolder, meta->FileNameStr())));
    }
    return *mBundles[key];
}

} // namespace Game
