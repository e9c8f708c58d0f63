#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace Quarn {
class ByteStream;
}

namespace Platform {

class LoadContext;

/// Assets are shared: whoever holds one can use it, whatever has become of its bundle. As a stored field it is written
/// as the asset's path, or "path#part" for a part of an asset.
template <class T>
using AssetRef = std::shared_ptr<T>;

/// The base of what a bundle holds: a template, a texture, a mesh, a sound. A class of assets has a
/// `static constexpr std::string_view TYPE_NAME` and is registered with `AssetTypes`.
class Asset : public Object {
public:
    /// As a stored field's type, `Asset` itself takes an asset of any class.
    static constexpr std::string_view TYPE_NAME = "";

    /// The last step of the asset's path, in the spelling of its source.
    const std::string& Name() const override { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /// An asset inside this one, such as a sprite of an atlas; null when there is none of that name.
    virtual AssetRef<Asset> FindPart(std::string_view /*name*/) { return nullptr; }

private:
    friend class Bundle;

    std::string mName;
};

} // namespace Platform
