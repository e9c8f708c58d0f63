#pragma once

#include "engine/assets/AssetLoading.h"

namespace Quarn {

/// The loader's two hooks for the files of an asset store: raw bytes for a path that ends in ".cfg", else a bundle.
class StoreHooks {
public:
    /// Leaves a hook that is installed already in its place.
    static void InstallMissing();

    static AssetLoading::Started LoadAsset(const AssetLoaderPath& path);
    static AssetLoading::Result GetAsset(Platform::AsyncOperation* finished);
};

} // namespace Quarn
