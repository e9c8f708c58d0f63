#include "app/ShippedBundles.h"

#include "engine/assets/AssetLoader.h"
#include "platform/Files.h"
#include "platform/scene/Template.h"
#include "serialization/DataSerializer.h"

namespace Game {
namespace {

using Platform::Bundle;
using Quarn::AssetLoader;

std::vector<uint8_t> ReadShipped(std::string_view fileName) {
    return Platform::Files::Read(Platform::Files::Join(AssetLoader::ShippedAssetPath(), fileName));
}

} // namespace

ShippedBundles::ShippedBundles() {
    Quarn::DataSerializer::Deserialize(mIndex, ReadShipped(AssetLoader::INFO_FILE_NAME));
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
    return *(mBundles[key] = Bundle::Load(ReadShipped(meta->FileNameStr())));
}

} // namespace Game
