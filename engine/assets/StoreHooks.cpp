#include "engine/assets/StoreHooks.h"

#include "platform/assets/BundleRequest.h"
#include "platform/assets/RawAsset.h"
#include "platform/net/WebRequest.h"

namespace Quarn {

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
        return Operation(Platform::WebRequest::GetFile(path.GetFullPath()));
    }
    return Operation(std::make_unique<Platform::BundleRequest>(path.GetFullPath()));
}

AssetLoading::Result StoreHooks::GetAsset(Platform::AsyncOperation* finished) {
    if (const auto* request = dynamic_cast<Platform::BundleRequest*>(finished)) {
        return request->Result();
    }
    const auto* request = dynamic_cast<Platform::WebRequest*>(finished);
    if (request == nullptr) {
        return {};
    }
    if (!request->IsSuccess()) {
        throw IOError(request->Error());
    }
    return std::make_shared<Platform::RawAsset>(request->Bytes());
}

} // namespace Quarn
