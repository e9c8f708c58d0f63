#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetLoaderInfo.h"
#include "platform/assets/Bundle.h"

namespace Platform {
class Template;
}

namespace Game {

/// Reads the shipped store at once and past the asset loader, for the scene that is on the screen while the store is
/// brought up to date. So the loader's cache never holds an outdated asset. A clone keeps what it uses when this ends.
class ShippedBundles {
public:
    /// After `AssetLoader::Initialize`. Throws an `IOError` when there is no store, and like `LoadTemplate` a
    /// `FormatError` for a damaged file.
    ShippedBundles();

    Platform::Template& LoadTemplate(std::string_view path);

private:
    Platform::Bundle& Load(const std::string& key);

    Quarn::AssetLoaderInfo mIndex;
    std::map<std::string, std::shared_ptr<Platform::Bundle>> mBundles;
};

} // namespace Game
