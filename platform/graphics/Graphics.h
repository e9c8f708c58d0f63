#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Bitmap.h"

namespace Platform {

enum class EBlend : uint8_t {
    Opaque,
    /// The colour is already multiplied by its alpha, so one draw can mix covering (alpha 1) and glowing (alpha 0).
    Premultiplied,
};

enum class EDepth : uint8_t { Ignore, Test, TestAndWrite };

/// How a draw meets what is already in the target. The default suits flat interface graphics.
struct DrawState {
    EBlend Blend = EBlend::Premultiplied;
    EDepth Depth = EDepth::Ignore;
    /// Front faces are those that wind clockwise on the screen.
    bool CullsBackFaces = false;

    friend bool operator==(DrawState, DrawState) = default;
};

/// What the frame has cost so far.
struct FrameStatistics {
    int DrawCalls = 0;
    int Triangles = 0;
};

/// The drawing state that the 3D view and the interface share. All of it needs an open window.
class Graphics {
public:
    /// Targets the whole window, clears it to black and starts the statistics afresh: a frame without a 3D view.
    static void BeginFrame();
    /// Draws go to the whole window from now on.
    static void TargetWindow();
    /// Fills the target's colour and resets its depth.
    static void Clear(const glm::vec4& color);

    static void Apply(DrawState state);

    static const FrameStatistics& Statistics();
    static void ResetStatistics();
    static void CountDraw(int triangles);

    /// What the window holds now. Take it before `Present`, which leaves the content undefined.
    static Bitmap Screenshot();
    /// Waits until the device has drawn everything, for measurements.
    static void Finish();
    /// An `IOError` when the device has refused a call since the last check.
    static void CheckErrors();

    static bool SupportsInstancing();
};

} // namespace Platform
