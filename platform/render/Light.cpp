/*
 * Keeps the installed light maps in one list for the whole program. A pointer from `Find` lasts
 * only until the next `Install`.
 */
#include "platform/render/Light.h"

#include <utility>

namespace Platform {
namespace {

std::vector<LightMap> installed;

} // namespace

void LightMaps::Install(std::vector<LightMap> maps) {
    installed = std::move(maps);
}

const LightMap* LightMaps::Find(int index) {
    if (index < 0 || index >= std::ssize(installed)) {
        return nullptr;
    }
    const LightMap& map = installed[index];
    return map.Indirect && map.Direct ? &map : nullptr;
}

} // namespace Platform
