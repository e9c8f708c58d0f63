#pragma once

#include <array>
#include <cstdint>

namespace Quarn {

/// The only source of chance in a battle: a subtractive generator whose sequence depends on nothing but the seed.
/// Every draw takes exactly one value from it. A copy goes on by itself from the same state.
///
/// One that was never seeded seeds itself from the clock at its first draw.
class FRandom {
public:
    static constexpr int32_t SEED_COUNT = 56;
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    FRandom() = default;
    explicit FRandom(int32_t seed) { SetSeed(seed); }

    void SetSeed(int32_t seed);

    /// From 0 to `MBIG` - 1.
    int32_t Generate();
    int32_t NextInt() { return Generate(); }

    /// From `min` to `max` - 1; equal bounds give `min`.
    int32_t NextInt(int32_t min, int32_t max);

    /// Both ends included.
    float NextFloat();
    float NextFloat(float min, float max);

    bool NextBool();

    /// Draws from a throw-away generator seeded from the clock: for looks, never for rules.
    static int32_t FastInt() { return FRandom().NextInt(); }
    static int32_t FastInt(int32_t min, int32_t max) { return FRandom().NextInt(min, max); }
    static float FastFloat() { return FRandom().NextFloat(); }
    static float FastFloat(float min, float max) { return FRandom().NextFloat(min, max); }
    static bool FastBool() { return FRandom().NextBool(); }

    /// A checksum of the state, the same on every machine.
    int32_t GetHashCode() const;

private:
    int32_t mNext = 0;
    int32_t mNextPartner = 0;
    /// Slot 0 is unused, but counts in the checksum.
    std::array<int32_t, SEED_COUNT> mSeedArray{};
    bool mIsSeeded = false;
};

} // namespace Quarn
