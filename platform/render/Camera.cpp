/*
 * Converts between the world and the screen for a perspective view. The projection, the picking
 * ray and the screen point all rest on `HalfExtent`, so what is drawn and what is picked agree.
 */
#include "platform/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/graphics/Window.h"
#include "platform/scene/Node.h"

namespace Platform {

Camera* Camera::Main() {
    return Running().empty() ? nullptr : Running().back();
}

float Camera::Aspect() {
    const Vec2 size(Screen::Size());
    return size.x / size.y;
}

Vec2 Camera::HalfExtent() const {
    const float aspect = Aspect();
    // Below the narrowest aspect the height grows by just what the width lacks. With a limit of
    // 1.5 on a screen of 0.75 it doubles, and the width stays at 1.5 times the unwidened height. A
    // limit of 0 never widens.
    const float height = std::tan(glm::radians(FieldOfView) / 2) * std::max(NarrowestAspect / aspect, 1.0F);
    return {height * aspect, height};
}

float Camera::ShownFieldOfView() const {
    return glm::degrees(2 * std::atan(HalfExtent().y));
}

Mat4 Camera::ViewProjection() const {
    const Vec2 half = HalfExtent() * Near;
    // The node's scale is left out, as it is in the two point conversions below.
    const Mat4 placement = ComposeTransform(GetNode().Position(), GetNode().Rotation(), Vec3(1));
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, Near, Far) * glm::inverse(placement);
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec3 ahead((ScreenToViewportPoint(point) * 2.0F - 1.0F) * HalfExtent(), 1);
    return {GetNode().Position(), glm::normalize(GetNode().Rotation() * ahead)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec3 local = glm::conjugate(GetNode().Rotation()) * (point - GetNode().Position());
    // A point in the camera's own plane has no projection; the division below would be by zero.
    if (local.z == 0) {
        return Vec3(0);
    }
    const Vec2 viewport = (Vec2(local) / (HalfExtent() * local.z) + 1.0F) / 2.0F;
    return {viewport * Vec2(Screen::Size()), local.z};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 point) {
    return point / Vec2(Screen::Size());
}

} // namespace Platform
