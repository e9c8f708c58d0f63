#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoaderInfo.h"
#include "platform/assets/Bundle.h"

namespace Platform {
class Node;
}

namespace Quarn {

/// Loads the templates of one packed store at once, past the asset loader and its cache: for tools, and for the scene
/// that is on the screen while the store is brought up to date. A clone keeps what it uses when the reader ends.
class StoreReader {
public:
    /// Throws an `IOError` when there is no store, and a `FormatError` when its index is damaged.
    explicit StoreReader(std::string folder);

    Platform::Node& TemplateAt(std::string_view path);

private:
    Platform::Bundle& BundleAt(const std::string& key);

    std::string mFolder;
    AssetLoaderInfo mIndex;
    /// Null while a bundle's dependencies are being loaded.
    std::map<std::string, std::shared_ptr<Platform::Bundle>> mBundles;
};

} // namespace Quarn
