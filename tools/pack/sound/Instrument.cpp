/*
 * Renders one note of a track as stereo samples. The tones are summed into one buffer, which is
 * then changed in place by saturation, filter, flutter and envelope, in that order. The envelope
 * must come last: it fades both ends to zero after everything that could alter the level, and a
 * fading note keeps its full distortion. Random numbers come from a seed made of the note's length
 * and frequency, so equal notes of a track give equal samples.
 */
#include "tools/pack/sound/Instrument.h"

#include <algorithm>
#include <numbers>

#include "tools/pack/sound/Oscillator.h"

namespace Game::Sound {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
/// Pitch and cut-off move too slowly to be worth working out for every sample.
constexpr size_t CONTROL_FRAMES = 16;
/// Any faster edge would click.
constexpr float SHORTEST_FADE = 0.0005F;
constexpr float VIBRATO_ONSET = 0.35F;

float TimeOf(size_t frame) {
    return static_cast<float>(frame) / SAMPLE_RATE;
}

/// From 0 to 1 over `length`.
float Ramp(float time, float length) {
    return time < length ? time / length : 1;
}

// Sweep and vibrato are added in semitones and only then turned into a frequency ratio. With a
// sweep By 12 over 0.2 s and no vibrato, 0.1 s gives 6 semitones, a ratio of 1.41, and from 0.2 s
// on it stays at 2. A Time of 0 applies the whole sweep at once.
float BendAt(const Track& track, float time) {
    const float vibrato =
        track.Vibrato.Depth * Ramp(time, VIBRATO_ONSET) * std::sin(2 * PI * track.Vibrato.Rate * time);
    return SemitoneRatio(track.Sweep.By * Ramp(time, track.Sweep.Time) + vibrato);
}

void AddTone(Signal& note, const Track& track, Oscillator oscillator) {
    float bend = 1;
    for (size_t i = 0; i < note.size(); ++i) {
        if (i % CONTROL_FRAMES == 0) {
            bend = BendAt(track, TimeOf(i));
        }
        note[i] += oscillator.Next(bend);
    }
}

void Saturate(Signal& note, float drive) {
    for (Frame& frame : note) {
        frame = {std::tanh(frame.Left * drive), std::tanh(frame.Right * drive)};
    }
}

/// A two-pole state-variable filter, in the form that stays stable while its cut-off moves.
void Filter(Signal& note, const FilterSweep& filter, float Frame::*channel) {
    constexpr float FLAT_DAMPING = std::numbers::sqrt2_v<float>;
    constexpr float LEAST_DAMPING = 0.05F;
    const float damping = std::lerp(FLAT_DAMPING, LEAST_DAMPING, filter.Resonance.Value);
    // Without To the ratio is 1, so the cut-off stands still.
    const float span = filter.To.value_or(filter.At) / filter.At;
    float gain = 0;
    float bandMemory = 0;
    float lowMemory = 0;
    for (size_t i = 0; i < note.size(); ++i) {
        if (i % CONTROL_FRAMES == 0) {
            // Raising the ratio to a power moves the cut-off by equal intervals in equal times:
            // from 400 to 1600 Hz it passes 800 Hz halfway. The tangent makes up for the way a
            // digital filter squeezes high frequencies.
            gain = std::tan(PI * filter.At * std::pow(span, Ramp(TimeOf(i), filter.Time)) / SAMPLE_RATE);
        }
        float& sample = note[i].*channel;
        // Band and low of this same sample depend on high, so high is solved for directly, from
        // the two memories alone.
        const float high = (sample - (damping + gain) * bandMemory - lowMemory) / (1 + gain * (damping + gain));
        const float band = gain * high + bandMemory;
        const float low = gain * band + lowMemory;
        bandMemory = gain * high + band;
        lowMemory = gain * band + low;
        using enum FilterSweep::EPass;
        sample = filter.Pass == Low ? low : filter.Pass == Band ? band : high;
    }
}

// Glides between random levels, Rate of them a second. A Rate of 0 never leaves the first level,
// 1, and so changes nothing.
void Flutter(Signal& note, const Modulation& flutter, uint32_t seed) {
    std::minstd_rand random(seed);
    float from = 1;
    float to = 1;
    float phase = 0;
    for (Frame& frame : note) {
        phase += flutter.Rate / SAMPLE_RATE;
        if (phase >= 1) {
            phase -= 1;
            // Cubed: mostly low, with sudden peaks.
            from = std::exchange(to, std::pow(std::abs(NextNoise(random)), 3.0F));
        }
        frame = frame * std::lerp(1.0F, std::lerp(from, to, phase), flutter.Depth.Value);
    }
}

void Shape(Signal& note, const EnvelopeShape& envelope, float release) {
    const float attack = std::max<float>(envelope.Attack, SHORTEST_FADE);
    const float decay = DecayOver(1, envelope.Decay);
    float excess = 1 - envelope.Sustain;
    for (size_t i = 0; i < note.size(); ++i) {
        const float rise = Ramp(TimeOf(i), attack);
        const float fall = Ramp(TimeOf(note.size() - 1 - i), release);
        // The part above Sustain starts to shrink once the attack is complete. It stops at a
        // millionth, before it gets into the tiny numbers that slow processors down.
        excess = rise < 1 || excess < INAUDIBLE * INAUDIBLE ? excess : excess * decay;
        // Rise is 0 on the first frame and fall is 0 on the last, which makes both ends silent.
        note[i] = note[i] * (rise * (envelope.Sustain + excess) * fall * fall);
    }
}

} // namespace

Signal PlayNote(const Track& track, float frequency, float seconds) {
    // Shape needs this lower limit too, because Ramp over a length of 0 is 1 at once and would cut
    // the note off without a fade.
    const float release = std::max<float>(track.Envelope.Release, SHORTEST_FADE);
    Signal note(ToFrames(seconds + release));
    auto seed = static_cast<uint32_t>(note.size()) + static_cast<uint32_t>(frequency);
    for (const Tone& tone : track.Tones) {
        AddTone(note, track, Oscillator(tone, frequency, ++seed));
    }
    if (track.Drive > 0) {
        Saturate(note, track.Drive);
    }
    if (track.Filter) {
        Filter(note, *track.Filter, &Frame::Left);
        Filter(note, *track.Filter, &Frame::Right);
    }
    if (track.Flutter.Depth > 0) {
        Flutter(note, track.Flutter, seed);
    }
    Shape(note, track.Envelope, release);
    return note;
}

} // namespace Game::Sound
