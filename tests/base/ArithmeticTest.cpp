/*
 * Pins down the results of integer and float arithmetic at the edges where plain C++ leaves the
 * behavior undefined.
 */
#include "base/math/Arithmetic.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Arithmetic, OverflowWrapsAndEveryDivisionHasAResult) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT64_MIN, 1), INT64_MAX);
    // The product is -(2^32 + 2^17 + 1); dropping 2^32 leaves -131073.
    EXPECT_EQ(WrapMul(65537, -65537), -131073);
    EXPECT_EQ(WrapAbs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(WrapDiv(-7, 2), -3);
    EXPECT_EQ(WrapDiv(7, 0), 0);
    EXPECT_EQ(WrapDiv(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(WrapDiv(7U, UINT32_MAX), 0U);
    EXPECT_EQ(WrapMod(-7, 2), -1);
    EXPECT_EQ(WrapMod(INT32_MIN, -1), 0);
}

TEST(Arithmetic, FloatsBecomeIntegersWithinTheLimits) {
    EXPECT_EQ(TruncateToInt(-1.9F), -1);
    // The largest float below 2^31; the next one up is clamped.
    EXPECT_EQ(TruncateToInt(2147483520.0F), 2147483520);
    EXPECT_EQ(TruncateToInt(2147483648.0F), INT32_MAX);
    EXPECT_EQ(TruncateToInt<int64_t>(-INFINITY), INT64_MIN);
    EXPECT_EQ(TruncateToInt<uint8_t>(-3.0), 0);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    // Ties go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5F), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
}

} // namespace
} // namespace Quarn
