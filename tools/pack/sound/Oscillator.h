#pragma once

#include "tools/pack/sound/Signal.h"
#include "tools/pack/sound/SoundDescription.h"

namespace Game::Sound {

/// One tone of one note, sample by sample. It leaves out what lies above the range of the sample rate, which would
/// otherwise fold back as harsh, wrong pitches.
class Oscillator {
public:
    Oscillator(const Tone& tone, float noteFrequency, uint32_t seed);

    /// `bend` multiplies the frequency. Noise and plucked strings do not bend.
    Frame Next(float bend);

private:
    void PluckString();
    float NextOfString();
    float NextOfWave(float step);

    EWave mWave;
    std::minstd_rand mRandom;
    /// In cycles a sample.
    float mStep;
    float mPhase = 0;
    Frame mPan;
    float mLevel;
    float mDecay;

    /// One period of a plucked string, which gets smoother with every round.
    std::vector<float> mString;
    size_t mStringAt = 0;
    float mStringTuning = 0;
    float mLastOnString = 0;
    float mTuningMemory = 0;
};

} // namespace Game::Sound
