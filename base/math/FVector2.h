#pragma once

#include <cstdint>
#include <string>

#include "base/reflection/Field.h"

namespace Quarn {

/// A position or direction on the battlefield. Every operation is a fixed sequence of single-precision steps, so it
/// gives the same bits on every machine. Angles are in degrees.
struct FVector2 {
    float X = 0;
    float Y = 0;

    static const FVector2 Zero;
    static const FVector2 One;
    static const FVector2 Left;
    static const FVector2 Right;
    static const FVector2 Up;
    static const FVector2 Down;

    constexpr FVector2() = default;
    constexpr explicit FVector2(float xy) : X(xy), Y(xy) {}
    constexpr FVector2(float x, float y) : X(x), Y(y) {}

    float Magnitude() const;
    constexpr float MagnitudeSqr() const { return Dot(*this, *this); }

    /// The same direction with length 1; `Zero` stays `Zero`.
    [[nodiscard]] FVector2 Normalize() const;

    static constexpr float Dot(FVector2 a, FVector2 b) { return a.X * b.X + a.Y * b.Y; }
    static constexpr float Cross(FVector2 a, FVector2 b) { return a.X * b.Y - a.Y * b.X; }
    static constexpr float DistanceSqr(FVector2 a, FVector2 b) { return (b - a).MagnitudeSqr(); }
    static float Distance(FVector2 a, FVector2 b);

    /// From 0 to 180; 0 when either has no length.
    static float Angle(FVector2 from, FVector2 to);

    /// Positive counter-clockwise, and for opposite directions.
    static float SignedAngle(FVector2 from, FVector2 to);

    /// Counter-clockwise.
    static FVector2 Rotate(FVector2 a, float angle);
    static FVector2 Rotate(FVector2 a, float angle, FVector2 origin);

    /// `t` is not clamped.
    static constexpr FVector2 Lerp(FVector2 from, FVector2 to, float t) { return from + (to - from) * t; }

    static FVector2 Abs(FVector2 a);
    static FVector2 Max(FVector2 a, FVector2 b);
    static FVector2 Min(FVector2 a, FVector2 b);

    friend constexpr FVector2 operator+(FVector2 a, FVector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FVector2 operator-(FVector2 a, FVector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FVector2 operator*(FVector2 a, FVector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    friend constexpr FVector2 operator/(FVector2 a, FVector2 b) { return {a.X / b.X, a.Y / b.Y}; }

    friend constexpr FVector2 operator+(FVector2 a, float s) { return a + FVector2(s); }
    friend constexpr FVector2 operator-(FVector2 a, float s) { return a - FVector2(s); }
    friend constexpr FVector2 operator*(FVector2 a, float s) { return a * FVector2(s); }
    friend constexpr FVector2 operator/(FVector2 a, float s) { return a / FVector2(s); }

    friend constexpr FVector2 operator+(float s, FVector2 a) { return FVector2(s) + a; }
    friend constexpr FVector2 operator-(float s, FVector2 a) { return FVector2(s) - a; }
    friend constexpr FVector2 operator*(float s, FVector2 a) { return FVector2(s) * a; }
    friend constexpr FVector2 operator/(float s, FVector2 a) { return FVector2(s) / a; }

    constexpr FVector2 operator-() const { return {-X, -Y}; }
    constexpr FVector2& operator+=(FVector2 other) { return *this = *this + other; }
    constexpr FVector2& operator-=(FVector2 other) { return *this = *this - other; }
    constexpr FVector2& operator*=(float s) { return *this = *this * s; }
    constexpr FVector2& operator/=(float s) { return *this = *this / s; }

    /// Allows a millionth on each axis.
    friend bool operator==(FVector2 a, FVector2 b);

    /// True when it holds on every axis, so these are not an order.
    friend constexpr bool operator<(FVector2 a, FVector2 b) { return a.X < b.X && a.Y < b.Y; }
    friend constexpr bool operator<=(FVector2 a, FVector2 b) { return a.X <= b.X && a.Y <= b.Y; }
    friend constexpr bool operator>(FVector2 a, FVector2 b) { return a.X > b.X && a.Y > b.Y; }
    friend constexpr bool operator>=(FVector2 a, FVector2 b) { return a.X >= b.X && a.Y >= b.Y; }

    /// Of the exact components: vectors that are equal only within the tolerance hash differently.
    uint32_t GetHashCode() const;

    std::string ToString() const;

    /// As a field it is its memory image, unless the field asks for the record.
    static constexpr bool IS_FIXED_WIDTH = true;

    static constexpr auto Fields() { return std::tuple{Field{1, "X", &FVector2::X}, Field{2, "Y", &FVector2::Y}}; }
};

inline constexpr FVector2 FVector2::Zero{0, 0};
inline constexpr FVector2 FVector2::One{1, 1};
inline constexpr FVector2 FVector2::Left{-1, 0};
inline constexpr FVector2 FVector2::Right{1, 0};
inline constexpr FVector2 FVector2::Up{0, 1};
inline constexpr FVector2 FVector2::Down{0, -1};

} // namespace Quarn
