#pragma once

#include "base/math/FVector2.h"
#include "platform/Maths.h"

namespace Platform {
class Graphic;
}

/// Between the engine's vectors and the battle's. The battlefield is the ground: its (X, Y) is the point (X, height,
/// Y).
namespace Quarn {

inline FVector2 ToFVec2(Platform::Vec2 vector) {
    return {vector.x, vector.y};
}

inline FVector2 ToFVec2XY(Platform::Vec3 vector) {
    return {vector.x, vector.y};
}

inline FVector2 ToFVec2XZ(Platform::Vec3 vector) {
    return {vector.x, vector.z};
}

inline Platform::Vec2 ToXY(Platform::Vec3 vector) {
    return {vector.x, vector.y};
}

inline Platform::Vec2 ToXZ(Platform::Vec3 vector) {
    return {vector.x, vector.z};
}

inline Platform::Vec2 ToEngineVec2(FVector2 vector) {
    return {vector.X, vector.Y};
}

inline Platform::Vec3 ToEngineVec3XZ(FVector2 vector, float height = 0) {
    return {vector.X, height, vector.Y};
}

inline Platform::Vec3 ToEngineVec3XY(FVector2 vector) {
    return {vector.X, vector.Y, 0};
}

void SetColorAlpha(Platform::Graphic& graphic, float alpha);

} // namespace Quarn
