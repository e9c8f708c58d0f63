#pragma once

#include <cstdint>

namespace Quarn {

/// Easing curves: each leads from 0 at t = 0 to 1 at t = 1, with the same bits on every machine. `t` is not clamped.
class FTweenEasing {
public:
    enum class EEaseType : uint8_t {
        Linear,
        InQuad,
        OutQuad,
        InOutQuad,
        InExpo,
        OutExpo,
        InOutExpo,
        InBack,
        OutBack,
        InOutBack,
        InBounce,
        OutBounce,
        InOutBounce,
        /// The number of curves.
        Max
    };

    /// An unknown type is linear.
    static float Tween(EEaseType type, float t);
    static float Tween(EEaseType type, float t, float from, float to) { return (to - from) * Tween(type, t) + from; }

    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInExpo(float t);
    static float EaseOutExpo(float t);
    static float EaseInOutExpo(float t);
    static float EaseInBack(float t);
    static float EaseOutBack(float t);
    static float EaseInOutBack(float t);
    static float EaseInBounce(float t);
    static float EaseOutBounce(float t);
    static float EaseInOutBounce(float t);
};

} // namespace Quarn
