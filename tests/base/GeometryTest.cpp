/*
 * Pins down how the vector types compare, calculate and measure angles, and where the easing
 * curves pass. Arithmetic results are mostly compared as text, and ToString shows at most four
 * decimals here, so float noise in the last bits cannot fail a test. Angles and curves are
 * compared as numbers with a tolerance of 1e-4.
 */
#include <gtest/gtest.h>

#include "base/math/FTweenEasing.h"
#include "base/math/FVector2.h"
#include "base/math/FVector3.h"

namespace Quarn {
namespace {

TEST(Vectors, EqualityAllowsAMillionthAndOrderNeedsBothAxes) {
    EXPECT_TRUE(FVector2::Zero == FVector2(0.000001F, 0));
    EXPECT_TRUE(FVector2::Zero != FVector2(0, 0.0000011F));
    EXPECT_TRUE(FVector3::Zero != FVector3(0, 0, 0.0000011F));
    // The order is only partial: x says less and y says greater, so neither < nor >= holds.
    // Negating one operator therefore does not give the other.
    EXPECT_FALSE(FVector2(1, 3) < FVector2(2, 2) || FVector2(1, 3) >= FVector2(2, 2));
}

TEST(Vectors, ArithmeticWorksOnEachAxis) {
    const FVector2 v(3, 4);
    EXPECT_EQ((1 - v).ToString(), "(-2,-3)");
    EXPECT_EQ((1 / v).ToString(), "(0.3333,0.25)");
    EXPECT_EQ(v.Normalize().ToString(), "(0.6,0.8)");
    EXPECT_EQ(FVector2::Zero.Normalize().ToString(), "(0,0)");
    // The factor is not clamped to 1: 1 + (3 - 1) * 2 = 5 and 1 + (4 - 1) * 2 = 7.
    EXPECT_EQ(FVector2::Lerp(FVector2::One, v, 2).ToString(), "(5,7)");
    // The offset from the pivot (1,1) is (2,3); a quarter turn makes it (-3,2), and adding the
    // pivot back gives (-2,3).
    EXPECT_EQ(FVector2::Rotate(v, 90, FVector2::One).ToString(), "(-2,3)");
    EXPECT_EQ(FVector3(2, 3, -6).Normalize().ToString(), "(0.2857,0.4286,-0.8571)");
    EXPECT_EQ(FVector3::Distance(FVector3::One, {3, 4, 7}), 7);
}

TEST(Vectors, AnglesAreSignedCounterClockwiseAndOppositeIsPositive) {
    const std::pair<FVector2, float> cases[] = {
        {{0, 2}, 90}, {{1, -1}, -45}, {FVector2::Left, 180}, {{5, 0}, 0}, {FVector2::Zero, 0}};
    for (const auto& [to, angle] : cases) {
        EXPECT_NEAR(FVector2::SignedAngle(FVector2::Right, to), angle, 1e-4) << to.ToString();
    }
    EXPECT_NEAR(FVector3::SignedAngle(FVector3::Right, {0, -1, 1}), -90, 1e-4);
}

TEST(Easing, EveryCurveRunsFromZeroToOneThroughItsOwnPoints) {
    using enum FTweenEasing::EEaseType;
    const struct {
        FTweenEasing::EEaseType Type;
        float AtOneQuarter;
        float AtThreeQuarters;
    } cases[] = {
        {Linear, 0.25F, 0.75F},          {InQuad, 0.0625F, 0.5625F},   {OutQuad, 0.4375F, 0.9375F},
        {InOutQuad, 0.125F, 0.875F},     {InExpo, 0.0055F, 0.1768F},   {OutExpo, 0.8232F, 0.9945F},
        {InOutExpo, 0.0156F, 0.9844F},   {InBack, -0.0641F, 0.1826F},  {OutBack, 0.8174F, 1.0641F},
        {InOutBack, -0.0997F, 1.0997F},  {InBounce, 0.0273F, 0.5273F}, {OutBounce, 0.4727F, 0.9727F},
        {InOutBounce, 0.1172F, 0.8828F},
    };
    for (const auto& [type, atOneQuarter, atThreeQuarters] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both ends must be exact for exponential curves too: a plain 2^-10 at the start would add
        // about 0.0098 over this range and fail.
        EXPECT_NEAR(FTweenEasing::Tween(type, 0, 10, 20), 10, 1e-4);
        EXPECT_NEAR(FTweenEasing::Tween(type, 0.25F), atOneQuarter, 1e-4);
        EXPECT_NEAR(FTweenEasing::Tween(type, 0.75F), atThreeQuarters, 1e-4);
        EXPECT_NEAR(FTweenEasing::Tween(type, 1, 10, 20), 20, 1e-4);
    }
}

} // namespace
} // namespace Quarn
