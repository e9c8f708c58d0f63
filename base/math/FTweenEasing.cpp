/*
 * Evaluates easing curves from polynomials and the portable Exp2. Tween picks the curve by its
 * type and passes t on. The in-out curves join two half-height pieces at t = 0.5, and the bounces
 * all lead to EaseOutBounce, which chooses one of four parabolas.
 */
#include "base/math/FTweenEasing.h"

#include "base/math/PortableMath.h"

namespace Quarn {
namespace {

using PortableMath::Exp2;

/// The factors of a cubic that overshoots by a tenth.
struct Overshoot {
    // One more than Square in both sets, because the curve's value at t = 1 is Cubic - Square.
    float Cubic;
    float Square;
};

constexpr Overshoot BACK{2.70158F, 1.70158F};
/// For a curve that is squeezed to half its height.
constexpr Overshoot HALF_BACK{3.5949094F, 2.5949094F};

// 2.75 squared, so a hop from 0 reaches 1 at t = 1 / 2.75, about 0.3636.
constexpr float BOUNCE_GRAVITY = 7.5625F;

/// One parabola of a bounce.
float Hop(float t, float apexTime, float apexValue) {
    const float u = t - apexTime;
    return u * (u * BOUNCE_GRAVITY) + apexValue;
}

} // namespace

float FTweenEasing::Tween(EEaseType type, float t) {
    switch (type) {
        case EEaseType::InQuad: return EaseInQuad(t);
        case EEaseType::OutQuad: return EaseOutQuad(t);
        case EEaseType::InOutQuad: return EaseInOutQuad(t);
        case EEaseType::InExpo: return EaseInExpo(t);
        case EEaseType::OutExpo: return EaseOutExpo(t);
        case EEaseType::InOutExpo: return EaseInOutExpo(t);
        case EEaseType::InBack: return EaseInBack(t);
        case EEaseType::OutBack: return EaseOutBack(t);
        case EEaseType::InOutBack: return EaseInOutBack(t);
        case EEaseType::InBounce: return EaseInBounce(t);
        case EEaseType::OutBounce: return EaseOutBounce(t);
        case EEaseType::InOutBounce: return EaseInOutBounce(t);
        default: return t;
    }
}

float FTweenEasing::EaseInQuad(float t) {
    return t * t;
}

float FTweenEasing::EaseOutQuad(float t) {
    return -((t - 2) * t);
}

float FTweenEasing::EaseInOutQuad(float t) {
    const float a = t + t;
    // a runs from 0 to 2. At t = 0.75 it is 1.5, and (0.5 * -1.5 - 1) * -0.5 gives 0.875.
    return a < 1 ? a * (a * 0.5F) : ((a - 1) * (a - 1 - 2) - 1) * -0.5F;
}

float FTweenEasing::EaseInExpo(float t) {
    // Exp2(-10) is 1/1024, so without the test the curve would not start at 0.
    return t == 0 ? 0 : Exp2(t * 10 - 10);
}

float FTweenEasing::EaseOutExpo(float t) {
    return t == 1 ? 1 : 1 - Exp2(t * -10);
}

float FTweenEasing::EaseInOutExpo(float t) {
    // The formulas below miss both ends by 1/2048.
    if (t == 0 || t == 1) {
        return t;
    }
    return t < 0.5F ? Exp2(t * 20 - 10) * 0.5F : (2 - Exp2(10 - t * 20)) * 0.5F;
}

float FTweenEasing::EaseInBack(float t) {
    return t * t * (t * BACK.Cubic - BACK.Square);
}

float FTweenEasing::EaseOutBack(float t) {
    const float u = t - 1;
    // EaseInBack turned about: u runs from -1 to 0, so the overshoot rises above 1 before the end.
    return u * u * (u * BACK.Cubic + BACK.Square) + 1;
}

float FTweenEasing::EaseInOutBack(float t) {
    const float a = t + t;
    if (a < 1) {
        return a * a * (a * HALF_BACK.Cubic - HALF_BACK.Square) * 0.5F;
    }
    const float b = a - 2;
    return (b * b * (b * HALF_BACK.Cubic + HALF_BACK.Square) + 2) * 0.5F;
}

float FTweenEasing::EaseInBounce(float t) {
    return 1 - EaseOutBounce(1 - t);
}

float FTweenEasing::EaseOutBounce(float t) {
    // Neighbouring hops meet at 1: at t = 8/11, u is 2/11, and 7.5625 * 4/121 + 0.75 is 1.
    if (t < 0.36363637F) {
        return Hop(t, 0, 0);
    }
    if (t < 0.72727275F) {
        return Hop(t, 0.54545456F, 0.75F);
    }
    if (t < 0.90909094F) {
        return Hop(t, 0.8181818F, 0.9375F);
    }
    return Hop(t, 0.95454544F, 0.984375F);
}

float FTweenEasing::EaseInOutBounce(float t) {
    return t < 0.5F ? EaseInBounce(t + t) * 0.5F : EaseOutBounce(t + t - 1) * 0.5F + 0.5F;
}

} // namespace Quarn
