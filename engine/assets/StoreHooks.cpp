/*
 * Supplies the loader's two steps for store files: `LoadAsset` checks the file and starts an
 * operation on it, and `GetAsset` later turns that finished operation into a bundle or raw bytes.
 */
#include "engine/assets/StoreHooks.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/StoreFiles.h"
#include "platform/assets/BundleRequest.h"
#include "platform/assets/RawAsset.h"
#include "platform/net/WebRequest.h"
#include "serialization/FIO.h"

namespace Quarn {

namespace {

/// A damaged download is deleted, so that the next synchronisation fetches it again.
std::string CheckedFileOf(const AssetLoaderPath& path) {
    std::string file = path.GetFullPath();
    // The path must be listed in the index in force, as the entry is used without a test.
    const AssetLoaderInfo::Meta& meta = *AssetLoader::Info().Find(path.Value);
    try {
        StoreFiles::ReadAsset(file, meta);
    } catch (const FormatError&) {
        // The name is joined to the writable folder, whatever folder the damaged file was read
        // from, so a shipped file is not deleted. An `IOError` passes through without deleting
        // anything.
        FIO::TryDeleteFile(Platform::Files::Join(AssetLoader::PersistentAssetPath(), meta.FileNameStr()));
        throw;
    }
    return file;
}

} // namespace

void StoreHooks::InstallMissing() {
    if (!AssetLoading::LoadAssetCallback) {
        AssetLoading::LoadAssetCallback = &LoadAsset;
    }
    if (!AssetLoading::GetAssetCallback) {
        AssetLoading::GetAssetCallback = &GetAsset;
    }
}

AssetLoading::Started StoreHooks::LoadAsset(const AssetLoaderPath& path) {
    using Operation = std::unique_ptr<Platform::AsyncOperation>;
    if (path.Value.ends_with(".cfg")) {
        return Operation(Platform::WebRequest::GetFile(CheckedFileOf(path)));
    }
    return Operation(std::make_unique<Platform::BundleRequest>(CheckedFileOf(path)));
}

AssetLoading::Result StoreHooks::GetAsset(Platform::AsyncOperation* finished) {
    if (const auto* request = dynamic_cast<Platform::BundleRequest*>(finished)) {
        return request->Result();
    }
    const auto* request = dynamic_cast<Platform::WebRequest*>(finished);
    if (request == nullptr) {
        // An operation of another type, or null, gives an empty result, which counts as a missing
        // asset.
        return {};
    }
    if (!request->IsSuccess()) {
        throw IOError(request->Error());
    }
    return std::make_shared<Platform::RawAsset>(request->Bytes());
}

} // namespace Quarn
