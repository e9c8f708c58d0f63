#pragma once

#include <functional>

#include "engine/assets/AssetLoading.h"
#include "platform/scene/Component.h"

namespace Quarn {

/// A node that can be placed and moved at once, and gets a clone of its template as a child when that has loaded. It
/// stays empty when the load fails.
class AssetLoaderSceneObject : public Platform::Component {
public:
    AssetLoaderPath Path;
    std::function<void(AssetLoaderSceneObject&)> OnLoadCompleteCallback;

    static AssetLoaderSceneObject& Create(const AssetLoaderPath& path, Platform::Node& parent);

protected:
    virtual void OnLoadComplete(const AssetLoading::Params& params);
};

} // namespace Quarn
