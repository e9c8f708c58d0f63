#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

/// One file of the asset store, loaded: a main asset and the assets that are private to it. While it is loaded, the
/// bundles loaded after it can refer to its assets by path.
class Bundle {
public:
    static constexpr std::string_view MAIN_NAME = "*";

    struct Entry {
        std::string Name;
        std::string TypeName;
        std::vector<uint8_t> Payload;
    };

    /// An entry can refer only to those before it.
    static std::vector<uint8_t> Encode(std::string_view assetPath, std::span<const Entry> entries);

    /// Throws when the bytes are damaged or refer to a bundle that is not loaded.
    static std::shared_ptr<Bundle> Load(std::span<const uint8_t> bytes);

    /// Null when there is none of that name.
    AssetRef<Asset> Find(std::string_view name) const;

    /// Lets go of the assets. With `isEndingAssets`, weak handles to them are absent from now on, even where someone
    /// still shares them.
    void Unload(bool isEndingAssets);

private:
    std::map<std::string, AssetRef<Asset>, std::less<>> mAssets;
};

/// "path" or "path#part", taken apart. Without a path it means an asset in the same bundle.
struct AssetAddress {
    explicit AssetAddress(std::string_view text);

    /// As `ToAssetKey` spells it.
    std::string Path;
    std::string Part;
};

/// The spelling under which an asset's path is looked up: lower case.
std::string ToAssetKey(std::string_view path);

} // namespace Platform
