#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Task.h"

namespace Platform {
class Node;
}

namespace Quarn {
struct AssetLoaded;
}

namespace Game {

/// What a battle cannot begin without: the map of its scene, the tiles' material and the battle window's layout. They
/// are loaded before the window opens, since the window closes every other and a battle that cannot go on has to
/// leave the player where it found them.
struct BattleAssets {
    std::shared_ptr<Quarn::AssetLoaded> Map;
    std::shared_ptr<Quarn::AssetLoaded> TileMaterial;

    /// Kept loaded while `keeper` lives. A file that does not load is an `IOError` that names it and says why; the end
    /// of the waiting flow stays a `CanceledError`.
    static Quarn::Task<BattleAssets> Load(uint32_t sceneSid, const Platform::Node& keeper);

    /// Loads them ahead of a request that would spend something on a battle of the scene. False when one is missing,
    /// and the player has been told which.
    static Quarn::Task<bool> Check(uint32_t sceneSid);

    /// Tells the player of a file that `Load` found missing, and how to restore it.
    static void TellOfFailure(const std::string& failure);
};

} // namespace Game
