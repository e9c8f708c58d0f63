#pragma once

#include <functional>

#include "base/Task.h"
#include "platform/Maths.h"
#include "platform/scene/Delay.h"

namespace Platform {
class Camera;
class Node;
} // namespace Platform

namespace Quarn {

/// Small services around the scene, the camera and the pointer.
class EngineQuarnUtility {
public:
    /// Hides everything below the node at once, and destroys it at the end of the frame.
    static void ClearChilds(Platform::Node& node);

    /// Half the width and half the height of the view at a distance in front of the camera.
    static Platform::Vec2 GetPerspectiveCameraHalfSize(const Platform::Camera& camera, float distance);
    /// The field of view is the vertical one, in degrees.
    static Platform::Vec2 GetPerspectiveCameraHalfSize(float fieldOfView, float aspect, float distance);

    /// Whether the pointer, or a first finger that has just come down, is over the interface.
    static bool IsPointerOverUIObject();

    static Task<> WaitThenCall(Platform::Delay wait, std::function<void()> callback);
};

} // namespace Quarn
