/*
 * Converts between angles, quaternions and matrices; both directions must keep the same order of
 * turns, or angles would not survive a round trip.
 */
#include "platform/Maths.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Platform {

Quat FromAngles(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    // In a product of quaternions the rightmost factor applies first.
    return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vec3(0, 0, 1));
}

Vec3 ToAngles(Quat rotation) {
    constexpr float ALMOST_UPRIGHT = 1e-4F;
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    // The length is never negative, so the pitch comes out between -90 and 90 degrees.
    const float level = std::hypot(forward.x, forward.z);
    // The sign is turned because a positive pitch tips +z towards -y.
    const float pitch = std::atan2(-forward.y, level);
    if (level < ALMOST_UPRIGHT) {
        // Looking straight up or down, yaw and roll are one turn; the yaw takes all of it.
        return glm::degrees(Vec3(pitch, std::atan2(-axes[0].z, axes[0].x), 0));
    }
    return glm::degrees(Vec3(pitch, std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y)));
}

Mat4 ComposeTransform(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation scales along the object's own axes, before the turn.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace Platform
