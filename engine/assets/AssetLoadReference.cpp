#include "engine/assets/AssetLoadReference.h"

#include "engine/assets/AssetLoader.h"

namespace Quarn {

ObjectPool<AssetLoadReferenceable>& AssetLoadReferenceable::Pool() {
    static ObjectPool<AssetLoadReferenceable> pool;
    return pool;
}

bool AssetLoadReference::IsValid() const {
    if (CustomReference() != nullptr && (mIsObject || mReferenceable->IsAssetUsed())) {
        return true;
    }
    return !Path.IsEmpty() && (AssetLoader::AssetLoadeds().ContainsKey(Path.Value) ||
                               AssetLoader::AssetLoadings().ContainsKey(Path.Value));
}

} // namespace Quarn
