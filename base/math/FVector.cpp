/*
 * Holds the parts of both vector types that need roots, trigonometry, hashing or text. The
 * normalising and angle logic sits in templates that rely on members both types supply, so a
 * change there reaches the two alike.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "base/math/FVector2.h"
#include "base/math/FVector3.h"
#include "base/math/MathEx.h"
#include "base/math/PortableMath.h"
#include "base/text/TextFormat.h"

namespace Quarn {
namespace {

constexpr float SMALLEST_FLOAT = std::numeric_limits<float>::denorm_min();
constexpr double TOLERANCE = 0.000001;

// Not transitive: 0 is near 0.0000008, which is near 0.0000016, but 0 is not near the last. NaN is
// near nothing, itself included.
bool IsNear(float a, float b) {
    return static_cast<double>(std::fabs(a - b)) <= TOLERANCE;
}

uint32_t HashOf(std::initializer_list<float> components) {
    uint32_t hash = 0;
    // The rotation makes the order of the components count, so (1, 2) and (2, 1) hash differently.
    for (const float component : components) {
        // Adding zero turns -0 into +0.
        hash = (std::rotl(hash, 13) ^ std::bit_cast<uint32_t>(component + 0.0F)) * 0x9E3779B1U;
    }
    return hash;
}

template <class Vector>
Vector Normalized(Vector vector) {
    // A vector so short that its squares underflow, such as (1e-30, 0), has magnitude 0 here and
    // gives Zero too.
    const float magnitude = vector.Magnitude();
    return magnitude != 0 ? vector / magnitude : Vector::Zero;
}

template <class Vector>
float AngleBetween(Vector from, Vector to) {
    // One root of the product serves for both lengths: (1, 0) and (1, 1) give sqrt(2), a cosine of
    // 0.7071 and so 45 degrees.
    const float lengths = std::sqrt(from.MagnitudeSqr() * to.MagnitudeSqr());
    if (lengths <= SMALLEST_FLOAT) {
        return 0;
    }
    // Rounding can push the quotient of parallel vectors just past 1, where the arc cosine is NaN.
    return PortableMath::Acos(MathEx::Clamp(Vector::Dot(from, to) / lengths, -1.0F, 1.0F)) * MathEx::Rad2Deg;
}

template <class Vector>
float SignedAngleBetween(Vector from, Vector to) {
    // Without the nudge, opposite directions would have the sign 0 and so no angle.
    const float side = Vector::Cross(from, to) + SMALLEST_FLOAT;
    // From Up to Right the cross product is -1, which turns 90 into -90.
    const int sign = static_cast<int>(side > 0) - static_cast<int>(side < 0);
    return AngleBetween(from, to) * static_cast<float>(sign);
}

} // namespace

float FVector2::Magnitude() const {
    return std::sqrt(MagnitudeSqr());
}

FVector2 FVector2::Normalize() const {
    return Normalized(*this);
}

float FVector2::Distance(FVector2 a, FVector2 b) {
    return std::sqrt(DistanceSqr(a, b));
}

float FVector2::Angle(FVector2 from, FVector2 to) {
    return AngleBetween(from, to);
}

float FVector2::SignedAngle(FVector2 from, FVector2 to) {
    return SignedAngleBetween(from, to);
}

FVector2 FVector2::Rotate(FVector2 a, float angle) {
    const float radians = angle * MathEx::Deg2Rad;
    const float sine = PortableMath::Sin(radians);
    const float cosine = PortableMath::Cos(radians);
    return {cosine * a.X - sine * a.Y, sine * a.X + cosine * a.Y};
}

FVector2 FVector2::Rotate(FVector2 a, float angle, FVector2 origin) {
    // Turns the offset from the origin, so a point that lies on the origin stays put.
    return Rotate(a - origin, angle) + origin;
}

FVector2 FVector2::Abs(FVector2 a) {
    return {std::fabs(a.X), std::fabs(a.Y)};
}

FVector2 FVector2::Max(FVector2 a, FVector2 b) {
    // Taken axis by axis, the result may be neither input: (1, 5) and (3, 2) give (3, 5).
    return {std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

FVector2 FVector2::Min(FVector2 a, FVector2 b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y)};
}

bool operator==(FVector2 a, FVector2 b) {
    return IsNear(a.X, b.X) && IsNear(a.Y, b.Y);
}

uint32_t FVector2::GetHashCode() const {
    return HashOf({X, Y});
}

std::string FVector2::ToString() const {
    return FormatText("({0:0.####},{1:0.####})", X, Y);
}

float FVector3::Magnitude() const {
    return std::sqrt(MagnitudeSqr());
}

FVector3 FVector3::Normalize() const {
    return Normalized(*this);
}

float FVector3::Distance(FVector3 a, FVector3 b) {
    return std::sqrt(DistanceSqr(a, b));
}

float FVector3::Angle(FVector3 from, FVector3 to) {
    return AngleBetween(from, to);
}

float FVector3::SignedAngle(FVector3 from, FVector3 to) {
    // The angle is measured in space, but its sign sees only X and Y: Right to (0, 0, 1) is 90,
    // and so is the way back.
    return SignedAngleBetween(from, to);
}

FVector3 FVector3::Abs(FVector3 a) {
    return {std::fabs(a.X), std::fabs(a.Y), std::fabs(a.Z)};
}

FVector3 FVector3::Max(FVector3 a, FVector3 b) {
    return {std::max(a.X, b.X), std::max(a.Y, b.Y), std::max(a.Z, b.Z)};
}

FVector3 FVector3::Min(FVector3 a, FVector3 b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z)};
}

bool operator==(FVector3 a, FVector3 b) {
    return IsNear(a.X, b.X) && IsNear(a.Y, b.Y) && IsNear(a.Z, b.Z);
}

uint32_t FVector3::GetHashCode() const {
    return HashOf({X, Y, Z});
}

std::string FVector3::ToString() const {
    return FormatText("({0:0.####},{1:0.####},{2:0.####})", X, Y, Z);
}

} // namespace Quarn
