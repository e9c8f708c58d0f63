/*
 * Maps type names to load functions; the keys are views, so the names must live as long as the
 * program, as `TYPE_NAME` constants do.
 */
#include "platform/assets/AssetTypes.h"

#include <map>

namespace Platform {

namespace {

std::map<std::string_view, AssetTypes::Loader> loaders;

} // namespace

AssetTypes::Loader AssetTypes::Find(std::string_view typeName) {
    const auto place = loaders.find(typeName);
    // Null tells the caller that the type is unknown.
    return place == loaders.end() ? nullptr : place->second;
}

void AssetTypes::Add(std::string_view typeName, Loader loader) {
    // Assigning replaces an earlier entry, which makes a second registration harmless.
    loaders[typeName] = loader;
}

} // namespace Platform
