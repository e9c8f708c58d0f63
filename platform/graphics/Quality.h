#pragma once

#include <span>
#include <string_view>

namespace Platform {

/// What the 3D view may spend. The interface is drawn in full at every level.
struct QualityLevel {
    std::string_view Name;
    /// Samples per pixel; 0 leaves edges unsmoothed.
    int Samples = 0;
    /// The side of the map that moving shadows are drawn into; 0 leaves only the baked shadows.
    int ShadowMapSize = 0;
    bool HasSoftShadows = false;
    /// The share of the authored particles that are emitted.
    float ParticleShare = 1;
};

/// The graphics quality that the player chooses. A change shows in the next frame.
class Quality {
public:
    /// "Low", "Medium" and "High", cheapest first.
    static std::span<const QualityLevel> Levels();
    static int Level();
    /// A level that does not exist, as from a damaged preference, becomes the nearest one.
    static void SetLevel(int level);
    static const QualityLevel& Current() { return Levels()[Level()]; }
    /// The highest level on a graphics card, and the lowest where the processor has to draw. Needs an open window.
    static void SuitDevice();
    /// Back to the highest level.
    static void Reset();
};

} // namespace Platform
