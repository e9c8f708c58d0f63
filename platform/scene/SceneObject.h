#pragma once

#include <limits>

#include "platform/Object.h"

namespace Platform {

/// What nodes and components share: how they end. Memory is freed only when a frame is over, so a callback may destroy
/// the very object that is running it.
class SceneObject : public Object {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Ends the object after `delay` seconds of scaled time; of several requests the earliest holds. Without a delay it
    /// gets no further per-frame callbacks, stays usable for the rest of the frame, and ends before that is drawn.
    void Destroy(float delay = 0);

    /// Ends the object before returning: its handles are absent from here on.
    virtual void DestroyNow() = 0;

    /// Whether the object has ended or will have by the end of this frame.
    virtual bool IsDoomed() const { return mIsDoomed; }

protected:
    SceneObject() = default;

    virtual void Doom() { mIsDoomed = true; }

private:
    friend class Scene;

    static constexpr double NEVER = std::numeric_limits<double>::infinity();

    double mDestroyTime = NEVER;
    bool mIsDoomed = false;
};

} // namespace Platform
