#pragma once

#include <cstdint>
#include <string>

#include "base/reflection/Field.h"

namespace Quarn {

/// Three floats as a data field, with the same promises as `FVector2`.
struct FVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    static const FVector3 Zero;
    static const FVector3 One;
    static const FVector3 Left;
    static const FVector3 Right;
    static const FVector3 Up;
    static const FVector3 Down;

    constexpr FVector3() = default;
    constexpr explicit FVector3(float xyz) : X(xyz), Y(xyz), Z(xyz) {}
    constexpr FVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    float Magnitude() const;
    constexpr float MagnitudeSqr() const { return Dot(*this, *this); }

    /// The same direction with length 1; `Zero` stays `Zero`.
    [[nodiscard]] FVector3 Normalize() const;

    static constexpr float Dot(FVector3 a, FVector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

    /// The cross product of the X and Y components, as one number.
    static constexpr float Cross(FVector3 a, FVector3 b) { return a.X * b.Y - a.Y * b.X; }

    static constexpr float DistanceSqr(FVector3 a, FVector3 b) { return (b - a).MagnitudeSqr(); }
    static float Distance(FVector3 a, FVector3 b);

    /// From 0 to 180; 0 when either has no length.
    static float Angle(FVector3 from, FVector3 to);

    /// Positive counter-clockwise about the Z axis, and for opposite directions.
    static float SignedAngle(FVector3 from, FVector3 to);

    static FVector3 Abs(FVector3 a);
    static FVector3 Max(FVector3 a, FVector3 b);
    static FVector3 Min(FVector3 a, FVector3 b);

    friend constexpr FVector3 operator+(FVector3 a, FVector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr FVector3 operator-(FVector3 a, FVector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr FVector3 operator*(FVector3 a, FVector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    friend constexpr FVector3 operator/(FVector3 a, FVector3 b) { return {a.X / b.X, a.Y / b.Y, a.Z / b.Z}; }

    friend constexpr FVector3 operator+(FVector3 a, float s) { return a + FVector3(s); }
    friend constexpr FVector3 operator-(FVector3 a, float s) { return a - FVector3(s); }
    friend constexpr FVector3 operator*(FVector3 a, float s) { return a * FVector3(s); }
    friend constexpr FVector3 operator/(FVector3 a, float s) { return a / FVector3(s); }

    friend constexpr FVector3 operator+(float s, FVector3 a) { return FVector3(s) + a; }
    friend constexpr FVector3 operator-(float s, FVector3 a) { return FVector3(s) - a; }
    friend constexpr FVector3 operator*(float s, FVector3 a) { return FVector3(s) * a; }
    friend constexpr FVector3 operator/(float s, FVector3 a) { return FVector3(s) / a; }

    constexpr FVector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr FVector3& operator+=(FVector3 other) { return *this = *this + other; }
    constexpr FVector3& operator-=(FVector3 other) { return *this = *this - other; }
    constexpr FVector3& operator*=(float s) { return *this = *this * s; }
    constexpr FVector3& operator/=(float s) { return *this = *this / s; }

    /// Allows a millionth on each axis.
    friend bool operator==(FVector3 a, FVector3 b);

    /// True when it holds on every axis, so these are not an order.
    friend constexpr bool operator<(FVector3 a, FVector3 b) { return a.X < b.X && a.Y < b.Y && a.Z < b.Z; }
    friend constexpr bool operator<=(FVector3 a, FVector3 b) { return a.X <= b.X && a.Y <= b.Y && a.Z <= b.Z; }
    friend constexpr bool operator>(FVector3 a, FVector3 b) { return a.X > b.X && a.Y > b.Y && a.Z > b.Z; }
    friend constexpr bool operator>=(FVector3 a, FVector3 b) { return a.X >= b.X && a.Y >= b.Y && a.Z >= b.Z; }

    /// Of the exact components: vectors that are equal only within the tolerance hash differently.
    uint32_t GetHashCode() const;

    std::string ToString() const;

    /// As a field it is its memory image, unless the field asks for the record.
    static constexpr bool IS_FIXED_WIDTH = true;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "X", &FVector3::X}, Field{2, "Y", &FVector3::Y}, Field{3, "Z", &FVector3::Z}};
    }
};

inline constexpr FVector3 FVector3::Zero{0, 0, 0};
inline constexpr FVector3 FVector3::One{1, 1, 1};
inline constexpr FVector3 FVector3::Left{-1, 0, 0};
inline constexpr FVector3 FVector3::Right{1, 0, 0};
inline constexpr FVector3 FVector3::Up{0, 1, 0};
inline constexpr FVector3 FVector3::Down{0, -1, 0};

} // namespace Quarn
