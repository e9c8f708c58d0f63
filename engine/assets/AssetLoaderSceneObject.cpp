#include "engine/assets/AssetLoaderSceneObject.h"

#include "engine/assets/AssetLoader.h"
#include "platform/scene/Node.h"

namespace Quarn {

AssetLoaderSceneObject& AssetLoaderSceneObject::Create(const AssetLoaderPath& path, Platform::Node& parent) {
    Platform::Node& node = parent.AddChild(path.Value);
    auto& object = node.AddComponent<AssetLoaderSceneObject>();
    object.Path = path;
    AssetLoader::LoadOrGetCache(&node, path.Value, {&object, &AssetLoaderSceneObject::OnLoadComplete});
    return object;
}

void AssetLoaderSceneObject::OnLoadComplete(const AssetLoading::Params& params) {
    params.Loaded->References.emplace_back(&GetNode());
    params.Loaded->Instantiate(GetNode());
    if (OnLoadCompleteCallback) {
        OnLoadCompleteCallback(*this);
    }
}

} // namespace Quarn
