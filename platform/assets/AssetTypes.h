#pragma once

#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/storage/Storage.h"

namespace Platform {

/// The classes of assets that a bundle can hold. A class reads its payload itself, with
///
///     static AssetRef<T> Load(Quarn::ByteStream& payload, LoadContext& context);
///
/// which must throw on damaged bytes; or it only has a `Fields()` table, and its payload is one `StoredValue`.
class AssetTypes {
public:
    using Loader = AssetRef<Asset> (*)(Quarn::ByteStream& payload, LoadContext& context);

    /// Registering a class again is harmless.
    template <std::derived_from<Asset>... Types>
    static void Register() {
        (Add(Types::TYPE_NAME, &Load<Types>), ...);
    }

    static Loader Find(std::string_view typeName);

private:
    template <class T>
    static AssetRef<Asset> Load(Quarn::ByteStream& payload, LoadContext& context) {
        if constexpr (requires { T::Load(payload, context); }) {
            return T::Load(payload, context);
        } else {
            auto asset = std::make_shared<T>();
            LoadFields(*asset, StoredValue::ReadFrom(payload), context);
            return asset;
        }
    }

    static void Add(std::string_view typeName, Loader loader);
};

} // namespace Platform
