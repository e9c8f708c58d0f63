#pragma once

#include <vector>

#include "platform/render/effects/QuadSource.h"

namespace Platform {

/// A soft ribbon along the way that its node has come, narrowing toward the end.
class Trail final : public QuadSource {
public:
    float Width = 0.25F;
    /// How many seconds of the way it shows.
    float Life = 0.25F;
    /// From the node to the end.
    std::vector<Color> Colors;
    float Glow = 0.6F;

    static constexpr auto Fields() {
        return std::tuple{Field{"Width", &Trail::Width}, Field{"Life", &Trail::Life}, Field{"Colors", &Trail::Colors},
                          Field{"Glow", &Trail::Glow}};
    }

    void AddQuads(QuadBatch& batch, const Viewpoint& view) override;

protected:
    void OnLateUpdate() override;

private:
    struct Point {
        Vec3 Position;
        float Age;
    };

    /// Oldest first.
    std::vector<Point> mPoints;
};

} // namespace Platform
