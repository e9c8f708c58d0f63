#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

/// The world is left-handed: x to the right, y up, z away from a camera that is not turned. Angles are in degrees, and
/// a positive yaw turns +z towards +x.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat NO_ROTATION{1, 0, 0, 0};

/// Pitch about x, yaw about y and roll about z. The roll applies first, the yaw last.
Quat FromAngles(Vec3 degrees);
Vec3 ToAngles(Quat rotation);

/// Scales, then turns, then moves.
Mat4 ComposeTransform(Vec3 position, Quat rotation, Vec3 scale);

} // namespace Platform
