/*
 * Picks a weighted index by subtracting weights from the draw until nothing is left.
 */
#include "base/math/MathEx.h"

#include <fmt/format.h>

#include "base/Errors.h"

namespace Quarn {

int MathEx::WeightsRandom(int32_t random, std::span<const int32_t> weights) {
    int64_t remainder = random;
    for (size_t index = 0; index < weights.size(); ++index) {
        // With weights 2, 3, 5 a draw of 4 leaves 2, then -1: index 1.
        remainder -= weights[index];
        if (remainder <= 0) {
            return static_cast<int>(index);
        }
    }
    throw Error(fmt::format("not found weight, r:{}, w:{}", remainder, fmt::join(weights, ",")));
}

} // namespace Quarn
