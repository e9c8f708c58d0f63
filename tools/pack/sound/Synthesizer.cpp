/*
 * Renders a sound description to 16-bit samples, left and right in turn. Each track's notes are
 * played, echoed and mixed at their start times; the tracks are then summed, and a share of each
 * goes to one common room whose answer is added. The sum is folded into a loop or trimmed at the
 * end, and only then scaled, because folding can raise the peak. Until that last step levels are
 * floats without a limit.
 */
#include "tools/pack/sound/Synthesizer.h"

#include <algorithm>
#include <limits>
#include <map>

#include "tools/pack/sound/Instrument.h"
#include "tools/pack/sound/Reverb.h"
#include "tools/pack/sound/Score.h"

namespace Game::Sound {

namespace {

constexpr double LONGEST_SECONDS = 600;
constexpr int MOST_ECHOES = 8;
constexpr float FAINTEST_ECHO = 0.02F;
constexpr float ECHO_PAN = 0.6F;
constexpr float END_FADE_SECONDS = 0.005F;

// The target grows to hold the sound but never shrinks, so parts can be mixed in any order.
void Mix(Signal& target, const Signal& sound, size_t start, Frame gains) {
    target.resize(std::max(target.size(), start + sound.size()));
    for (size_t i = 0; i < sound.size(); ++i) {
        target[start + i] += sound[i] * gains;
    }
}

double ToSeconds(const Description& sound, double beats) {
    return beats * 60 / sound.Tempo;
}

void MixWithEchoes(Signal& target, const Signal& played, const Note& note, const Track& track,
                   const Description& sound) {
    float level = 1;
    // The first round is the note itself, at the track's own Pan; odd repeats go left and even
    // ones right. With an echo level of 0.5, five repeats follow, as the sixth would be at 0.016.
    // A level of 0 leaves just the note.
    for (int echo = 0; echo <= MOST_ECHOES && level >= FAINTEST_ECHO; ++echo) {
        const double start = ToSeconds(sound, note.Start + echo * track.Echo.After.Value);
        const float pan = echo == 0 ? track.Pan.Value : echo % 2 == 0 ? ECHO_PAN : -ECHO_PAN;
        Mix(target, played, ToFrames(start), PanGains(pan) * (level * note.Strength * track.Level));
        level *= track.Echo.Level;
    }
}

Signal PlayTrack(const Track& track, const Description& sound) {
    // Music repeats few different notes many times.
    std::map<std::pair<float, double>, Signal> played;
    Signal result;
    for (const Note& note : ReadScore(track, sound.Bar)) {
        // Only the start of a note is checked: its release and echoes may run past the end of a
        // loop, and WrapAround brings them back in.
        if (sound.Loop > 0 ? note.Start >= sound.Loop : ToSeconds(sound, note.Start) > LONGEST_SECONDS) {
            track.Notes.Fail("the notes go on past the end of the sound");
        }
        // An unknown key adds an empty signal, which is then filled. Strength is no part of the
        // key because it is applied in mixing, and the store serves one track because another has
        // its own instrument.
        Signal& signal = played[{note.Frequency, note.Length}];
        if (signal.empty()) {
            signal = PlayNote(track, note.Frequency, static_cast<float>(ToSeconds(sound, note.Length)));
        }
        MixWithEchoes(result, signal, note, track, sound);
    }
    return result;
}

Signal PlayTracks(const Description& sound) {
    Signal mix;
    Signal sentToRoom;
    for (const Track& track : sound.Tracks) {
        const Signal played = PlayTrack(track, sound);
        Mix(mix, played, 0, {1, 1});
        if (track.Reverb > 0) {
            Mix(sentToRoom, played, 0, {track.Reverb, track.Reverb});
        }
    }
    // With nothing sent, the room still returns silence as long as its decay. CutOffSilence takes
    // that off again, or WrapAround folds it in without effect.
    Mix(mix, Reverberate(sentToRoom, sound.Room), 0, {1, 1});
    return mix;
}

// Adds what rings on after the loop's end to its beginning, as it would sound on the next pass.
// Tails may span several loops: with a length of 100, frame 250 lands on 50. A signal that is too
// short is filled up with silence, which keeps the loop in time. The length must not be 0.
void WrapAround(Signal& signal, size_t length) {
    for (size_t i = length; i < signal.size(); ++i) {
        signal[i % length] += signal[i];
    }
    signal.resize(length);
}

float Loudness(Frame frame) {
    return std::max(std::abs(frame.Left), std::abs(frame.Right));
}

float PeakOf(const Signal& signal) {
    return signal.empty() ? 0 : Loudness(std::ranges::max(signal, {}, Loudness));
}

void CutOffSilence(Signal& signal) {
    const float threshold = PeakOf(signal) * INAUDIBLE;
    // In a signal of nothing but zeros the threshold is 0 too, and the equality empties it.
    while (!signal.empty() && Loudness(signal.back()) <= threshold) {
        signal.pop_back();
    }
    const size_t fade = std::min(signal.size(), ToFrames(END_FADE_SECONDS));
    // Counts back from the end, so the very last frame becomes 0.
    for (size_t i = 0; i < fade; ++i) {
        Frame& frame = signal[signal.size() - 1 - i];
        frame = frame * (static_cast<float>(i) / static_cast<float>(fade));
    }
}

std::vector<int16_t> ToSamples(const Signal& signal, float gain) {
    const float scale = gain * std::numeric_limits<int16_t>::max();
    std::vector<int16_t> samples;
    samples.reserve(signal.size() * Platform::AudioClip::CHANNELS);
    for (const Frame frame : signal) {
        samples.push_back(static_cast<int16_t>(std::lround(frame.Left * scale)));
        samples.push_back(static_cast<int16_t>(std::lround(frame.Right * scale)));
    }
    return samples;
}

} // namespace

std::vector<int16_t> Synthesize(const StoredValue& source) {
    const auto sound = Platform::Read<Description>(source);
    Signal signal = PlayTracks(sound);
    if (const size_t loopFrames = ToFrames(ToSeconds(sound, sound.Loop)); loopFrames > 0) {
        WrapAround(signal, loopFrames);
    } else {
        CutOffSilence(signal);
    }
    const float peak = PeakOf(signal);
    // Catches an empty or silent signal, and also infinity and NaN, before the division below. The
    // loudest sample then comes out at Peak, which is at most 1, so every sample fits into 16
    // bits.
    if (!std::isnormal(peak)) {
        source.Fail("the sound is silent");
    }
    return ToSamples(signal, sound.Peak / peak);
}

} // namespace Game::Sound
