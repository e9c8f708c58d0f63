#pragma once

#include "platform/render/Geometry.h"
#include "tools/pack/models/Source.h"

namespace Game {

class Rig;
class Terrain;

/// Builds a source's list of parts, as `docs/models.md` describes it, into one geometry. Parts that are scattered or
/// dropped stand on the terrain, or at height 0 without one.
Platform::Geometry BuildParts(const StoredValue& parts, const Rig& rig, const Terrain* terrain = nullptr);

} // namespace Game
