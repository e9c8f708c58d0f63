#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/render/Listed.h"

namespace Platform {

class QuadBatch;

/// Where the camera is, and its axes in the world.
struct Viewpoint {
    Vec3 Position{0};
    Vec3 Right{1, 0, 0};
    Vec3 Up{0, 1, 0};
    Vec3 Forward{0, 0, 1};
};

/// A component that is drawn as blended quads, in one batch with all others of its kind.
class QuadSource : public Listed<QuadSource> {
public:
    virtual void AddQuads(QuadBatch& batch, const Viewpoint& view) = 0;
    /// Whether it shows through whatever stands before it.
    virtual bool IsAlwaysInFront() const { return false; }
};

inline float Lerp(float from, float to, float share) {
    return from + (to - from) * share;
}

/// The value at `share` (0 to 1) of the way through evenly spaced stops.
template <class T>
T SampleStops(const std::vector<T>& stops, float share, T withoutStops) {
    if (stops.size() < 2) {
        return stops.empty() ? withoutStops : stops.front();
    }
    const float place = (share > 0 ? std::min(share, 1.0F) : 0) * static_cast<float>(stops.size() - 1);
    const size_t before = std::min(static_cast<size_t>(place), stops.size() - 2);
    return Lerp(stops[before], stops[before + 1], place - static_cast<float>(before));
}

} // namespace Platform
