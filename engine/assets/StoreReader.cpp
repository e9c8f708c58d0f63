/*
 * Reads the index of one folder when constructed, then loads bundles on demand, dependencies
 * first, and keeps them in `mBundles` so that each key is loaded at most once.
 */
#include "engine/assets/StoreReader.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/StoreFiles.h"
#include "platform/Files.h"
#include "platform/scene/Template.h"

namespace Quarn {

using Platform::Bundle;
using Platform::Files;

namespace {

/// A file of the store is named by a number, which tells whoever has to mend the store nothing.
std::vector<uint8_t> ReadAsset(const std::string& key, const std::string& file, const AssetLoaderInfo::Meta& meta) {
    try {
        return StoreFiles::ReadAsset(file, meta);
    } catch (const IOError& error) {
        throw IOError(key + ": " + error.what());
    } catch (const FormatError& error) {
        throw FormatError(key + ": " + error.what());
    }
}

} // namespace

StoreReader::StoreReader(std::string folder) : mFolder(std::move(folder)) {
    const std::string file = Files::Join(mFolder, AssetLoader::INFO_FILE_NAME);
    mIndex = StoreFiles::ParseIndex(Files::Read(file), file);
}

Platform::Node& StoreReader::TemplateAt(std::string_view path) {
    const auto asset = BundleAt(Platform::ToAssetKey(path)).Find(Bundle::MAIN_NAME);
    // The cast gives null both for a missing main asset and for one of another type, so both end
    // in the `TypeError`.
    auto* const tree = dynamic_cast<Platform::Template*>(asset.get());
    if (tree == nullptr) {
        throw TypeError(std::string(path) + " is no template");
    }
    return tree->Root();
}

Bundle& StoreReader::BundleAt(const std::string& key) {
    const AssetLoaderInfo::Meta* const meta = mIndex.Find(key);
    if (meta == nullptr) {
        throw IOError("the asset store " + mFolder + " lacks " + key);
    }
    // The entry goes in as null before the dependencies are visited, which stops endless
    // recursion. If a needs b and b needs a, the second call for a finds the null entry and
    // throws. Both entries then stay null, so later requests for either fail too. Inserting into a
    // `std::map` leaves `entry` valid during the recursion.
    const auto [entry, isNew] = mBundles.try_emplace(key);
    if (isNew) {
        for (const std::string& dependency : meta->Dependencies) {
            BundleAt(dependency);
        }
        entry->second = Bundle::Load(ReadAsset(key, Files::Join(mFolder, meta->FileNameStr()), *meta));
    }
    if (!entry->second) {
        throw FormatError(key + " depends on itself, or has failed before");
    }
    return *entry->second;
}

} // namespace Quarn
