/*
 * A lagged subtractive generator over a ring of 55 numbers. SetSeed fills and stirs the ring;
 * Generate moves two cursors round it, stores the difference of their slots in the first and
 * returns it. The ranged, float and bool draws each rescale one such value, so an extra call
 * shifts everything drawn later.
 */
#include "base/math/FRandom.h"

#include <atomic>
#include <chrono>

#include "base/math/Arithmetic.h"
#include "base/math/Crc32Register.h"

namespace Quarn {
namespace {

constexpr int32_t LAST_SLOT = FRandom::SEED_COUNT - 1;
constexpr int32_t FILL_STRIDE = 21;
constexpr int32_t WARM_UP_ROUNDS = 4;
constexpr int32_t WARM_UP_LAG = 30;
constexpr int32_t DRAW_LAG = 21;

// For operands from 0 to MBIG the result stays in that range: 3 - 5 gives -2, then 2147483645.
int32_t SubtractModulo(int32_t left, int32_t right) {
    const int32_t difference = WrapSub(left, right);
    return difference < 0 ? difference + FRandom::MBIG : difference;
}

int32_t SlotAfter(int32_t slot) {
    return slot < LAST_SLOT ? slot + 1 : 1;
}

/// The counter keeps apart the seeds of one millisecond.
int32_t SeedFromClock() {
    static std::atomic<int32_t> counter = 0;
    const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count();
    return WrapAdd(static_cast<int32_t>(ticks), counter++);
}

} // namespace

void FRandom::SetSeed(int32_t seed) {
    int32_t previous = WrapSub(MSEED, seed);
    int32_t current = 1;
    mSeedArray[LAST_SLOT] = previous;
    for (int32_t i = 1; i < LAST_SLOT; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each of the slots 1 to 54 once: 21,
        // 42, 8 and so on.
        const int32_t slot = FILL_STRIDE * i % LAST_SLOT;
        mSeedArray[slot] = current;
        current = SubtractModulo(previous, current);
        previous = mSeedArray[slot];
    }
    for (int32_t round = 0; round < WARM_UP_ROUNDS; ++round) {
        for (int32_t i = 1; i <= LAST_SLOT; ++i) {
            // Works in place, so later slots subtract values already stirred in this round; i = 25
            // wraps to slot 1.
            mSeedArray[i] = SubtractModulo(mSeedArray[i], mSeedArray[1 + (i + WARM_UP_LAG) % LAST_SLOT]);
        }
    }
    mNext = 0;
    mNextPartner = DRAW_LAG;
    mIsSeeded = true;
}

int32_t FRandom::Generate() {
    if (!mIsSeeded) {
        SetSeed(SeedFromClock());
    }
    mNext = SlotAfter(mNext);
    mNextPartner = SlotAfter(mNextPartner);
    const int32_t value = SubtractModulo(mSeedArray[mNext], mSeedArray[mNextPartner]);
    // Lowered in the ring too, so that the stored and the returned value agree.
    mSeedArray[mNext] = value == MBIG ? MBIG - 1 : value;
    return mSeedArray[mNext];
}

int32_t FRandom::NextInt(int32_t min, int32_t max) {
    const int32_t bucketSize = WrapDiv(MBIG, WrapSub(max, min));
    // For 0 to 10 a bucket is 214748364 wide; the highest draw, 2147483646, lands in bucket 10,
    // which becomes 9.
    const int64_t value = int64_t{min} + WrapDiv(Generate(), bucketSize);
    // The buckets do not divide the raw range evenly: what is left over at the top joins the last one.
    return max > min && value >= max ? max - 1 : static_cast<int32_t>(value);
}

float FRandom::NextFloat() {
    // The highest draws round up to 2^31 as floats, which gives exactly 1.
    return static_cast<float>(Generate()) * 0x1p-31F;
}

float FRandom::NextFloat(float min, float max) {
    return (max - min) * NextFloat() + min;
}

bool FRandom::NextBool() {
    return Generate() > MBIG / 2;
}

int32_t FRandom::GetHashCode() const {
    Crc32Register crc;
    crc.AddLittleEndian(static_cast<uint32_t>(mNext));
    crc.AddLittleEndian(static_cast<uint32_t>(mNextPartner));
    for (const int32_t slot : mSeedArray) {
        crc.AddLittleEndian(static_cast<uint32_t>(slot));
    }
    return static_cast<int32_t>(crc.Value);
}

} // namespace Quarn
