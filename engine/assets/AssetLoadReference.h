#pragma once

#include <concepts>

#include "base/collections/ObjectPool.h"
#include "engine/assets/AssetLoaderPath.h"
#include "platform/Object.h"

namespace Quarn {

/// An owner of assets that is no node, component or asset itself. It must also be `Tracked`.
class IAssetLoadReferenceable {
public:
    virtual ~IAssetLoadReferenceable() = default;

    /// The owner's assets stay loaded while this is true.
    virtual bool IsAssetUsed() const = 0;
};

/// An owner to borrow: it keeps its assets loaded for as long as it is out of the pool.
class AssetLoadReferenceable final : public Tracked,
                                     public IAssetLoadReferenceable,
                                     public IObjectPoolActivable,
                                     public IObjectPoolDeactivatable {
public:
    static ObjectPool<AssetLoadReferenceable>& Pool();

    bool IsAssetUsed() const override { return mIsAssetUsed; }
    void OnObjectPoolActivate() override { mIsAssetUsed = true; }
    void OnObjectPoolDeactivate() override { mIsAssetUsed = false; }

private:
    bool mIsAssetUsed = false;
};

template <class T>
concept AssetOwner = std::derived_from<T, Platform::Object> ||
                     (std::derived_from<T, Tracked> && std::derived_from<T, IAssetLoadReferenceable>);

/// What keeps an asset loaded: an owner that is still alive, or another asset that is loading or loaded. An empty
/// reference keeps nothing, and is for assets that are used at once.
class AssetLoadReference {
public:
    AssetLoaderPath Path;

    AssetLoadReference() = default;
    AssetLoadReference(AssetLoaderPath path) : Path(std::move(path)) {}

    template <AssetOwner T>
    AssetLoadReference(const T* customReference) : AssetLoadReference({}, customReference) {}

    template <AssetOwner T>
    AssetLoadReference(AssetLoaderPath path, const T* customReference)
        : Path(std::move(path)),
          mOwner(customReference),
          mWatch(customReference),
          mReferenceable(dynamic_cast<const IAssetLoadReferenceable*>(customReference)),
          mIsObject(std::derived_from<T, Platform::Object>) {}

    /// Null once the owner has ended.
    const Tracked* CustomReference() const { return mWatch.Target(); }

    bool IsValid() const;

    friend bool operator==(const AssetLoadReference& left, const AssetLoadReference& right) {
        return left.Path == right.Path && left.mOwner == right.mOwner &&
               left.CustomReference() == right.CustomReference();
    }

private:
    /// Only compared: it tells two ended owners apart.
    const Tracked* mOwner = nullptr;
    LifetimeWatch mWatch;
    const IAssetLoadReferenceable* mReferenceable = nullptr;
    bool mIsObject = false;
};

} // namespace Quarn
