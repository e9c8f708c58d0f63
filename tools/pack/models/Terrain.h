#pragma once

#include <vector>

#include "platform/render/Geometry.h"
#include "tools/pack/models/Source.h"

namespace Game {

/// A rectangle on the ground, written as [least x, least z, most x, most z].
struct Area {
    Vec4 Edges{0};

    Vec2 At(Vec2 share) const { return glm::mix(Vec2(Edges.x, Edges.y), Vec2(Edges.z, Edges.w), share); }
    Vec2 Size() const { return At(Vec2(1)) - At(Vec2(0)); }
    /// 0 inside.
    float DistanceTo(Vec2 place) const {
        return glm::distance(place, glm::min(glm::max(place, At(Vec2(0))), At(Vec2(1))));
    }
};

/// The faceted ground of a map: level where the battle is fought, rolling beyond, with paths and stream beds.
class Terrain {
public:
    explicit Terrain(const StoredValue& source);

    float HeightAt(Vec2 place) const;
    bool IsOnPath(Vec2 place) const;
    Platform::Geometry Build() const;

private:
    struct Path {
        std::vector<Vec2> Points;
        float Width;
        float Depth;
        Vec4 Color;

        /// 1 on the path, falling to 0 beside it.
        float WeightAt(Vec2 place) const;
    };

    Vec4 ColorAt(Vec2 place) const;

    Area mArea;
    Area mFlat;
    float mCell;
    float mLevel;
    float mHills;
    float mVary;
    std::vector<Platform::Color> mColors;
    std::vector<Path> mPaths;
};

} // namespace Game
