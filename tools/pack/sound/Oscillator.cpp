#include "tools/pack/sound/Oscillator.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace Game::Sound {

namespace {

constexpr float HIGHEST_STEP = 0.45F;
constexpr float LOWEST_STRING_STEP = 10 / SAMPLE_RATE;
/// Far below anything audible, and far above the tiny numbers that processors are slow at.
constexpr float SPENT_LEVEL = 1e-6F;

/// Rounds off the jump that a wave makes at phase 0.
float JumpCorrection(float phase, float step) {
    if (phase < step) {
        const float since = 1 - phase / step;
        return -since * since;
    }
    if (phase > 1 - step) {
        const float until = 1 - (1 - phase) / step;
        return until * until;
    }
    return 0;
}

float Saw(float phase, float step) {
    return 2 * phase - 1 - JumpCorrection(phase, step);
}

} // namespace

Oscillator::Oscillator(const Tone& tone, float noteFrequency, uint32_t seed)
    : mWave(tone.Wave),
      mRandom(seed),
      mStep(noteFrequency * tone.Ratio / SAMPLE_RATE),
      mPan(PanGains(tone.Pan)),
      mLevel(tone.Level),
      mDecay(DecayOver(1, tone.Decay)) {
    // The first numbers of neighbouring seeds are alike.
    mRandom.discard(4);
    if (mWave == EWave::Pluck) {
        PluckString();
    } else if (mWave == EWave::Saw) {
        // Detuned saws that start in step sweep through the same comb on every note.
        mPhase = std::abs(NextNoise(mRandom));
    }
}

Frame Oscillator::Next(float bend) {
    if (mLevel < SPENT_LEVEL) {
        return {};
    }
    mLevel *= mDecay;
    return mPan * (mLevel * (mWave == EWave::Pluck ? NextOfString() : NextOfWave(mStep * bend)));
}

void Oscillator::PluckString() {
    constexpr float SMOOTHING_DELAY = 0.5F;
    constexpr float LEAST_FRACTION = 0.1F;
    constexpr float PLUCK_POINT = 0.2F;
    constexpr float ROUGHNESS = 0.15F;

    // A period is no whole number of samples. An all-pass filter delays by the fraction, or high notes would be off.
    const float period = 1 / std::clamp(mStep, LOWEST_STRING_STEP, HIGHEST_STEP) - SMOOTHING_DELAY;
    const float whole = std::floor(period - LEAST_FRACTION);
    mStringTuning = (1 - (period - whole)) / (1 + (period - whole));

    mString.resize(static_cast<size_t>(whole));
    for (size_t i = 0; i < mString.size(); ++i) {
        const float along = static_cast<float>(i) / whole;
        const float pulled = std::min(along / PLUCK_POINT, (1 - along) / (1 - PLUCK_POINT));
        mString[i] = 2 * pulled + ROUGHNESS * NextNoise(mRandom);
    }
    const float mean = std::accumulate(mString.begin(), mString.end(), 0.0F) / whole;
    for (float& sample : mString) {
        sample -= mean;
    }
}

float Oscillator::NextOfString() {
    const float sample = mString[mStringAt];
    const float smoothed = (sample + std::exchange(mLastOnString, sample)) / 2;
    const float tuned = mStringTuning * smoothed + mTuningMemory;
    mTuningMemory = smoothed - mStringTuning * tuned;
    mString[mStringAt] = tuned;
    mStringAt = (mStringAt + 1) % mString.size();
    return sample;
}

float Oscillator::NextOfWave(float step) {
    if (mWave == EWave::Noise) {
        return NextNoise(mRandom);
    }
    if (step > HIGHEST_STEP) {
        return 0;
    }
    mPhase += step;
    mPhase -= mPhase >= 1 ? 1 : 0;
    switch (mWave) {
        case EWave::Triangle: return 4 * std::abs(mPhase - 0.5F) - 1;
        case EWave::Saw: return Saw(mPhase, step);
        case EWave::Square: return Saw(mPhase, step) - Saw(mPhase < 0.5F ? mPhase + 0.5F : mPhase - 0.5F, step);
        default: return std::sin(2 * std::numbers::pi_v<float> * mPhase);
    }
}

} // namespace Game::Sound
