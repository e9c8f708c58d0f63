/*
 * Keeps the image tied to the path last asked for: a new path first withdraws the old request,
 * then registers the same callback for its own.
 */
#include "engine/ui/FUIRawImage.h"

#include "engine/assets/AssetLoader.h"
#include "platform/scene/Node.h"

namespace Quarn {

void FUIRawImage::Load(std::string_view path) {
    if (path == mPath) {
        return;
    }
    const AssetLoader::Callback onLoaded{this, &FUIRawImage::OnLoaded};
    if (!mPath.empty()) {
        AssetLoader::RemoveLoading(AssetLoaderPath(mPath).Value, onLoaded);
    }
    mPath = path;
    // An empty path only withdraws, and the texture on show stays.
    if (!mPath.empty()) {
        AssetLoader::Load(&GetNode(), mPath, onLoaded);
    }
}

void FUIRawImage::OnLoaded(const AssetLoading::Params& params) {
    SetTexture(params.Loaded->As<Platform::Texture>());
}

} // namespace Quarn
