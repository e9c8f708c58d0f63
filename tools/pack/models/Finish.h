#pragma once

#include <cstdint>

#include "platform/render/Geometry.h"
#include "tools/pack/models/Shapes.h"

namespace Game {

/// The paint on a part.
struct Finish {
    /// The colour runs from one to the other along the part's own y.
    glm::vec4 Bottom{1};
    glm::vec4 Top{1};
    float Team = 0;
    float Glow = 0;
    /// By how much single faces are lighter or darker.
    float Vary = 0;
    /// Shades round what is not a sharp edge, where otherwise every face shows.
    bool IsSmooth = false;

    Platform::Geometry Apply(const Surface& surface, uint32_t seed) const;
};

} // namespace Game
