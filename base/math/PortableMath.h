#pragma once

/// Transcendental functions that give the same bits on every processor, which those of the C library do not.
/// Angles are in radians.
namespace Quarn::PortableMath {

float Sin(float angle);
float Cos(float angle);
float Acos(float cosine);
float Exp2(float exponent);

} // namespace Quarn::PortableMath
