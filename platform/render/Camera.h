#pragma once

#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/render/Geometry.h"
#include "platform/render/Listed.h"

namespace Platform {

/// A perspective view along its node's +z that fills the screen. Screen points are pixels from the bottom left corner.
class Camera final : public Listed<Camera> {
public:
    /// From the bottom to the top of the screen, in degrees.
    float FieldOfView = 40;
    /// On a screen narrower than this the view opens up, so that it loses nothing at the sides.
    float NarrowestAspect = 0;
    float Near = 1;
    float Far = 150;
    Color Background{0.1F, 0.08F, 0.19F};

    static constexpr auto Fields() {
        return std::tuple{Field{"FieldOfView", &Camera::FieldOfView},
                          Field{"NarrowestAspect", &Camera::NarrowestAspect}, Field{"Near", &Camera::Near},
                          Field{"Far", &Camera::Far}, Field{"Background", &Camera::Background}};
    }

    /// The one that the world is drawn through: the camera that was enabled last, or null.
    static Camera* Main();

    static float Aspect();
    /// `FieldOfView`, as widened for `NarrowestAspect`.
    float ShownFieldOfView() const;
    Mat4 ViewProjection() const;

    /// Starts at the camera; the direction has length 1.
    Ray ScreenPointToRay(Vec2 point) const;
    /// z is the distance in front of the camera. Where that is not positive, x and y mean nothing.
    Vec3 WorldToScreenPoint(Vec3 point) const;
    /// In shares of the screen's width and height.
    static Vec2 ScreenToViewportPoint(Vec2 point);

private:
    /// Half the width and height of the view, one unit ahead.
    Vec2 HalfExtent() const;
};

} // namespace Platform
