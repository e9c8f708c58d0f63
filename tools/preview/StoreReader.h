#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetLoaderInfo.h"
#include "platform/assets/Bundle.h"
#include "platform/scene/Template.h"

namespace Game {

/// Loads the templates of a packed store at once, with all that they depend on, and keeps them.
class StoreReader {
public:
    explicit StoreReader(std::string folder);

    const Platform::Node& TemplateAt(const std::string& path);

private:
    Platform::Bundle& BundleAt(const std::string& key);

    std::string mFolder;
    Quarn::AssetLoaderInfo mIndex;
    std::map<std::string, std::shared_ptr<Platform::Bundle>> mBundles;
};

} // namespace Game
