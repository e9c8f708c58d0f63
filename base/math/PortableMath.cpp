/*
 * Forwards each function to SLEEF's scalar pure C variant with a 1.0 ULP error bound, bypassing
 * the C library.
 */
#include "base/math/PortableMath.h"

#include <sleef.h>

namespace Quarn::PortableMath {

float Sin(float angle) {
    return Sleef_cinz_sinf1_u10purec(angle);
}

float Cos(float angle) {
    return Sleef_cinz_cosf1_u10purec(angle);
}

float Acos(float cosine) {
    return Sleef_cinz_acosf1_u10purec(cosine);
}

float Exp2(float exponent) {
    return Sleef_cinz_exp2f1_u10purec(exponent);
}

} // namespace Quarn::PortableMath
