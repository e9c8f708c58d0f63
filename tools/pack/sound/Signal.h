#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"

/// The units in which sounds are worked out.
namespace Game::Sound {

inline constexpr float SAMPLE_RATE = Platform::AudioClip::SAMPLE_RATE;
/// 60 dB down: where a decay counts as over.
inline constexpr float INAUDIBLE = 0.001F;

struct Frame {
    float Left = 0;
    float Right = 0;

    Frame& operator+=(Frame other) { return *this = {Left + other.Left, Right + other.Right}; }
    friend Frame operator*(Frame a, Frame b) { return {a.Left * b.Left, a.Right * b.Right}; }
    friend Frame operator*(Frame frame, float gain) { return {frame.Left * gain, frame.Right * gain}; }
};

using Signal = std::vector<Frame>;

inline size_t ToFrames(double seconds) {
    return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}

/// The gains that place a sound from -1 (left) to 1 (right) at equal power.
inline Frame PanGains(float pan) {
    return {std::sqrt(1 - pan), std::sqrt(1 + pan)};
}

inline float SemitoneRatio(float semitones) {
    return std::exp2(semitones / 12);
}

/// What is left after `frames` of a decay; all of it for a decay of 0.
inline float DecayOver(float frames, float decaySeconds) {
    return decaySeconds > 0 ? std::pow(INAUDIBLE, frames / (decaySeconds * SAMPLE_RATE)) : 1;
}

/// From -1 to 1. The standard distributions differ between libraries, and a sound's bytes must not.
inline float NextNoise(std::minstd_rand& random) {
    return static_cast<float>(random()) * (2 / static_cast<float>(std::minstd_rand::max())) - 1;
}

} // namespace Game::Sound
