#pragma once

#include <cstdint>

#include "base/Delegate.h"

namespace Platform {

/// The places in a frame at which services do their work.
enum class EFramePhase : uint8_t {
    /// First of all: window events, and the UI events that follow from them.
    Input,
    /// After the components' `OnUpdate` and the routines, before `OnLateUpdate`: tweens, animations, particles.
    Animate,
    /// After `OnLateUpdate` and the frame's destructions: the tree is now what will be drawn.
    Layout,
    DrawWorld,
    DrawUI,
    Present,
};

/// Runs the game one frame at a time. The program calls `Step` with the time that has passed, a test with any it likes.
class FrameLoop {
public:
    using Hook = Quarn::Delegate<void()>;

    static void Step(float realDelta);

    /// The hooks of a phase run in the order in which they were added. Adding one that is there does nothing. An
    /// exception that leaves a hook is logged, and the frame goes on.
    static void AddHook(EFramePhase phase, const Hook& hook);
    static void RemoveHook(EFramePhase phase, const Hook& hook);

    /// Whether frames include the phases from `DrawWorld` on. Tests go faster without.
    static void SetDrawing(bool isDrawing);

    /// Ends every node, forgets hooks and waiting routines, and sets the clocks back. Only between frames.
    static void Reset();
};

} // namespace Platform
