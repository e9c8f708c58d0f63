#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Storage.h"

/// What the source of a sound says; `docs/sound.md` tells it from the author's side. Times are in seconds unless they
/// are said to be in beats, and a decay is the time in which something falls by 60 dB.
namespace Game::Sound {

using Platform::StoredValue;
using Quarn::Field;

/// A number that a source may set only within limits.
template <int LEAST, int MOST>
struct Bounded {
    float Value = 0;

    operator float() const { return Value; }

    void Load(const StoredValue& stored, Platform::LoadContext& /*context*/) {
        Value = stored.Number();
        if (Value < LEAST || Value > MOST) {
            stored.Fail("expected a number from " + std::to_string(LEAST) + " to " + std::to_string(MOST));
        }
    }
};

using Share = Bounded<0, 1>;
using Gain = Bounded<0, 16>;
/// From left to right.
using Side = Bounded<-1, 1>;
using Seconds = Bounded<0, 20>;
using Beats = Bounded<0, 1000>;
using Semitones = Bounded<-96, 96>;
using Hertz = Bounded<10, 20000>;

enum class EWave : uint8_t { Sine, Triangle, Saw, Square, Noise, Pluck };

/// One of the oscillators that sound together in a note.
struct Tone {
    static constexpr std::string_view MAIN_FIELD = "Wave";

    EWave Wave = EWave::Sine;
    /// Times the note's frequency.
    Bounded<0, 64> Ratio{1};
    Gain Level{1};
    /// 0 for none.
    Seconds Decay;
    Side Pan;

    static constexpr auto Fields() {
        return std::tuple{Field{"Wave", &Tone::Wave}, Field{"Ratio", &Tone::Ratio}, Field{"Level", &Tone::Level},
                          Field{"Decay", &Tone::Decay}, Field{"Pan", &Tone::Pan}};
    }
};

struct EnvelopeShape {
    Seconds Attack{0.002F};
    /// From the top towards `Sustain`.
    Seconds Decay{1};
    Share Sustain{1};
    /// The fade after the note's written length.
    Seconds Release{0.05F};

    static constexpr auto Fields() {
        using T = EnvelopeShape;
        return std::tuple{Field{"Attack", &T::Attack}, Field{"Decay", &T::Decay}, Field{"Sustain", &T::Sustain},
                          Field{"Release", &T::Release}};
    }
};

/// A glide away from the note's pitch.
struct PitchSweep {
    Semitones By;
    Seconds Time;

    static constexpr auto Fields() {
        return std::tuple{Field{"By", &PitchSweep::By}, Field{"Time", &PitchSweep::Time}};
    }
};

struct Modulation {
    /// In cycles a second.
    Bounded<0, 1000> Rate;
    Share Depth;

    static constexpr auto Fields() {
        return std::tuple{Field{"Rate", &Modulation::Rate}, Field{"Depth", &Modulation::Depth}};
    }
};

struct FilterSweep {
    enum class EPass : uint8_t { Low, Band, High };

    EPass Pass = EPass::Low;
    Hertz At{1000};
    /// Where the cut-off has moved to after `Time`.
    std::optional<Hertz> To;
    Seconds Time;
    Share Resonance;

    static constexpr auto Fields() {
        using T = FilterSweep;
        return std::tuple{Field{"Pass", &T::Pass}, Field{"At", &T::At}, Field{"To", &T::To}, Field{"Time", &T::Time},
                          Field{"Resonance", &T::Resonance}};
    }
};

/// Repeats of every note, on alternate sides.
struct EchoTrail {
    Beats After;
    /// Of each repeat against the one before it.
    Share Level;

    static constexpr auto Fields() {
        return std::tuple{Field{"After", &EchoTrail::After}, Field{"Level", &EchoTrail::Level}};
    }
};

/// An instrument, and what it plays.
struct Track {
    std::vector<Tone> Tones{Tone()};
    EnvelopeShape Envelope;
    PitchSweep Sweep;
    /// Of the pitch; a depth of 1 is a semitone.
    Modulation Vibrato;
    /// Of the loudness, at random: the crackle of fire and sparks.
    Modulation Flutter;
    Gain Drive;
    std::optional<FilterSweep> Filter;

    /// Lines of notes, one after the other.
    StoredValue Notes;
    /// A line that breaks each chord up. Its pitches are places in the chord, from 1.
    StoredValue Figure;
    /// Of the note "x".
    Hertz Pitch{440};
    Semitones Transpose;
    Beats Start;
    uint8_t Repeat = 1;

    Gain Level{1};
    Side Pan;
    EchoTrail Echo;
    Share Reverb;

    static constexpr auto Fields() {
        using T = Track;
        return std::tuple{
            Field{"Tones", &T::Tones},     Field{"Envelope", &T::Envelope}, Field{"Sweep", &T::Sweep},
            Field{"Vibrato", &T::Vibrato}, Field{"Flutter", &T::Flutter},   Field{"Drive", &T::Drive},
            Field{"Filter", &T::Filter},   Field{"Notes", &T::Notes},       Field{"Figure", &T::Figure},
            Field{"Pitch", &T::Pitch},     Field{"Start", &T::Start},       Field{"Transpose", &T::Transpose},
            Field{"Repeat", &T::Repeat},   Field{"Level", &T::Level},       Field{"Pan", &T::Pan},
            Field{"Echo", &T::Echo},       Field{"Reverb", &T::Reverb}};
    }
};

struct Description {
    /// In beats a minute, so at first a beat is a second.
    Bounded<30, 400> Tempo{60};
    /// The length that every bar between two "|" must have; 0 for any.
    Beats Bar;
    /// The length of a sound that loops; 0 for one that ends.
    Beats Loop;
    /// The decay of the reverberation.
    Seconds Room{1};
    /// The loudest sample, against the loudest possible.
    Share Peak{0.5F};
    std::vector<Track> Tracks;

    static constexpr auto Fields() {
        using T = Description;
        return std::tuple{Field{"Tempo", &T::Tempo}, Field{"Bar", &T::Bar},   Field{"Loop", &T::Loop},
                          Field{"Room", &T::Room},   Field{"Peak", &T::Peak}, Field{"Tracks", &T::Tracks}};
    }
};

} // namespace Game::Sound
