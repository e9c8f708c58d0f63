/*
 * Holds the random generator to exact sequences, so that a given seed keeps producing the same
 * results, and checks the ranges of its draws.
 */
#include <set>

#include <gtest/gtest.h>

#include "base/math/FRandom.h"

namespace Quarn {
namespace {

TEST(Random, EachSeedHasItsFixedSequence) {
    const std::pair<int32_t, std::array<int32_t, 3>> cases[] = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {-1, {437695727, 1125081161, 148250887}},
    };
    // One generator is reused, so setting a seed must also clear the state left by the previous
    // one.
    FRandom random;
    for (const auto& [seed, values] : cases) {
        random.SetSeed(seed);
        for (const int32_t value : values) {
            EXPECT_EQ(random.Generate(), value) << "seed " << seed;
        }
    }
    EXPECT_EQ(FRandom(0).GetHashCode(), -105404701);
}

TEST(Random, EveryKindOfDrawTakesOneValue) {
    FRandom random(0);
    EXPECT_EQ(random.NextInt(0, 10000), 7262);
    // An empty range returns its bound but still uses up a value: the next line expects the third
    // number of seed 0, not the second.
    EXPECT_EQ(random.NextInt(5, 5), 5);
    EXPECT_EQ(random.NextFloat(-1, 1), 2 * (1649316166.0F / 2147483648.0F) - 1);
    EXPECT_TRUE(random.NextBool());
    EXPECT_EQ(random.NextInt(0, 10000), 2060);
}

TEST(Random, DrawsStayBelowTheUpperBoundEvenWhereMostValuesAreLeftOver) {
    // The span of 1,100,000,000 is more than half of 2^31, so it fits only once into the raw
    // values, and multiplying by it overflows 32 bits.
    constexpr int32_t MIN = 1'000'000'000;
    constexpr int32_t MAX = 2'100'000'000;
    for (const int32_t seed : {0, INT32_MIN, INT32_MAX}) {
        FRandom random(seed);
        for (int i = 0; i < 200; ++i) {
            const int32_t value = random.NextInt(MIN, MAX);
            ASSERT_TRUE(value >= MIN && value < MAX) << value;
        }
    }
}

TEST(Random, SelfSeededDrawsDifferWithinOneMillisecond) {
    std::set<int32_t> values;
    for (int i = 0; i < 20; ++i) {
        values.insert(FRandom::FastInt());
    }
    // A few chance repeats are tolerated, but seeding from the clock alone would give almost the
    // same value 20 times.
    EXPECT_GT(values.size(), 15U);
}

} // namespace
} // namespace Quarn
