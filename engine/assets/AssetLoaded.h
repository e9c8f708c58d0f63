#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetLoadReference.h"
#include "platform/assets/Asset.h"

namespace Platform {
class Bundle;
class Node;
} // namespace Platform

namespace Quarn {

/// An entry of the asset cache. It stays there while one of its references is valid, and for `CacheTime` at least.
struct AssetLoaded {
    AssetLoaderPath Path;
    /// A `Platform::RawAsset` for a path that ends in ".cfg".
    Platform::AssetRef<Platform::Asset> MainAsset;
    std::shared_ptr<Platform::Bundle> Bundle;
    std::vector<AssetLoadReference> References;
    /// The scaled time at which the entry was made.
    float LastActiveTime = 0;
    float CacheTime = 2;
    /// Whether unloading also ends the bundle's assets.
    bool IsUnloadAll = true;

    /// The main asset; throws a `TypeError` when it is no T.
    template <class T>
    Platform::AssetRef<T> As() const {
        Platform::AssetRef<T> asset = std::dynamic_pointer_cast<T>(MainAsset);
        if (!asset) {
            throw TypeError(Path.Value + " is no " + std::string(T::TYPE_NAME));
        }
        return asset;
    }

    /// Clones the main asset, a template, under the parent. The clone keeps the entry loaded.
    Platform::Node& Instantiate(Platform::Node& parent);

    void Unload();
};

} // namespace Quarn
