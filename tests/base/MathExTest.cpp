/*
 * Covers the edge cases of three small integer and range helpers: rounding up to a power of two,
 * clamping, and picking an index by weight.
 */
#include "base/math/MathEx.h"

#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

TEST(MathEx, TheNextPowerOfTwoIsZeroBelowOneAndWrapsAtTheTop) {
    constexpr int32_t LOWEST = std::numeric_limits<int32_t>::min();
    const std::pair<int32_t, int32_t> cases[] = {
        {-7, 0}, {0, 0}, {1, 1}, {3, 4}, {1024, 1024}, {1025, 2048}, {1 << 30, 1 << 30}, {(1 << 30) + 1, LOWEST},
    };
    for (const auto& [value, power] : cases) {
        EXPECT_EQ(MathEx::GetNextPowerOfTwo(value), power) << value;
    }
    // The same sum in 64 bits has room for the result, whereas 2^30 + 1 in 32 bits wraps to the
    // lowest value.
    EXPECT_EQ(MathEx::GetNextPowerOfTwo((int64_t{1} << 31) + 1), int64_t{1} << 32);
}

TEST(MathEx, ClampPrefersTheMinimumAndLetsNanThrough) {
    // The comparison must happen in 64 bits; cut to 32 bits, the value would be 0 and pass as in
    // range.
    EXPECT_EQ(MathEx::Clamp(int64_t{1} << 40, 0, 3), 3);
    EXPECT_EQ(MathEx::Clamp(2, 5, 0), 5);
    EXPECT_TRUE(std::isnan(MathEx::Clamp(NAN, 0.0F, 1.0F)));
}

TEST(MathEx, AWeightCoversTheDrawsUpToItsRunningSum) {
    const std::array weights{3, 5, 2};
    std::string picks;
    for (int random = 0; random <= 10; ++random) {
        picks += std::to_string(MathEx::WeightsRandom(random, weights));
    }
    // The running sums are 3, 8 and 10, and a draw equal to a sum still belongs to that weight: 0
    // to 3, 4 to 8, then 9 and 10.
    EXPECT_EQ(picks, "00001111122");
    // The reported r is what remains after all weights are subtracted: 11 - 10 = 1.
    EXPECT_EQ(Testing::ErrorText([&] { MathEx::WeightsRandom(11, weights); }), "not found weight, r:1, w:3,5,2");
}

} // namespace
} // namespace Quarn
