#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace Quarn {

/// The small pure functions that containers, vectors and shops share.
class MathEx {
public:
    /// The tolerance of vector equality.
    static constexpr float Eplison = 1e-6F;
    static constexpr float Deg2Rad = 0.017453292F;
    static constexpr float Rad2Deg = 57.29578F;

    /// The smallest power of two that is not below `value`: the growth rule of every container. It is 0 for 0 and
    /// below, and wraps to the type's lowest value where the power does not fit.
    static constexpr int32_t GetNextPowerOfTwo(int32_t value) { return NextPowerOfTwo(value); }
    static constexpr int64_t GetNextPowerOfTwo(int64_t value) { return NextPowerOfTwo(value); }

    /// `min` wins where the bounds cross, and NaN comes back unchanged.
    template <class Value, class Min, class Max, class Result = std::common_type_t<Value, Min, Max>>
    static constexpr Result Clamp(Value value, Min min, Max max) {
        if (static_cast<Result>(value) < static_cast<Result>(min)) {
            return min;
        }
        if (static_cast<Result>(value) > static_cast<Result>(max)) {
            return max;
        }
        return value;
    }

    /// The index of the weight on which `random`, a draw from 1 to the sum of the weights, falls. Throws for a draw
    /// beyond the sum.
    static int WeightsRandom(int32_t random, std::span<const int32_t> weights);

private:
    template <class Integer>
    static constexpr Integer NextPowerOfTwo(Integer value) {
        if (value <= 0) {
            return 0;
        }
        std::make_unsigned_t<Integer> power = 1;
        while (power < static_cast<decltype(power)>(value)) {
            power *= 2;
        }
        return static_cast<Integer>(power);
    }
};

} // namespace Quarn
