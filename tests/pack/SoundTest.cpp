/*
 * Synthesizes short sounds from YAML and judges them by measurement, not by comparing stored
 * recordings. Render gives the left channel, Strength tells how loud one frequency is in a quarter
 * second of it, and LargestJump finds clicks. The tests cover pitch, rhythm, filters, peak level,
 * loops and the place and words of error messages.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "tests/support/ErrorText.h"
#include "tests/support/TempDirectory.h"
#include "tools/pack/ImportJob.h"
#include "tools/pack/sound/Synthesizer.h"

namespace Game {
namespace {

using Samples = std::vector<int16_t>;

constexpr int RATE = Platform::AudioClip::SAMPLE_RATE;

/// The left channel.
Samples Render(std::string_view source) {
    const Testing::TempDirectory folder;
    folder.Write("test.yaml", source);
    ImportJob job(folder.Path(), "test.yaml", folder.Path());
    const Samples both = Sound::Synthesize(job.ReadYaml("test.yaml"));
    // The synthesizer returns left and right samples in turn, so each second one is taken.
    Samples left;
    for (size_t i = 0; i < both.size(); i += 2) {
        left.push_back(both[i]);
    }
    return left;
}

/// The amplitude of one frequency, over the quarter second from `start` on.
double Strength(const Samples& samples, double start, double hertz) {
    // A quarter second separates tones about 4 Hz apart. The sound must last at least that long
    // after the start, since at() throws beyond the end.
    constexpr int LENGTH = RATE / 4;
    std::complex<double> sum;
    for (int i = 0; i < LENGTH; ++i) {
        const double sample = samples.at(static_cast<size_t>(start * RATE) + i);
        sum += sample * std::polar(1.0, 2 * std::numbers::pi * hertz * i / RATE);
    }
    // A sine of amplitude A adds up to about A * LENGTH / 2, so this scaling gives back A in
    // sample units.
    return 2 * std::abs(sum) / LENGTH;
}

int LargestJump(const Samples& samples) {
    int largest = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// Measured 3 Hz off its pitch, a steady tone keeps about 0.3 of its strength over this window, so
// the factor 2 holds when the pitch is right and fails when it is a few hertz out.
TEST(SoundTest, EveryPitchedWaveIsInTune) {
    for (const std::string wave : {"Sine", "Triangle", "Saw", "Square", "Pluck"}) {
        const Samples samples = Render("Tracks: {Tones: " + wave + ", Notes: 'Bb5:0.3'}");
        constexpr double B_FLAT = 932.33;
        EXPECT_GT(Strength(samples, 0, B_FLAT), 2 * Strength(samples, 0, B_FLAT - 3)) << wave;
        EXPECT_GT(Strength(samples, 0, B_FLAT), 2 * Strength(samples, 0, B_FLAT + 3)) << wave;
    }
}

// At tempo 120 a beat lasts 0.5 s. Twelve semitones up, A3 and E4 become 440 and 659.26 Hz. The
// figure plays the chord's second note, then its first at half strength, and starts over while the
// chord lasts. Each window lies inside one beat: E, A, E, the rest, and E again after the 2 s of
// the first round.
TEST(SoundTest, AFigureBreaksUpChordsInTime) {
    const Samples samples = Render(
        "Tempo: 120\n"
        "Tracks: {Notes: ['A3+E4:3', 'r:1'], Figure: '2:1 1?', Transpose: 12, Repeat: 2}");
    const double loud = Strength(samples, 0.2, 659.26);
    EXPECT_GT(loud, 10000);
    EXPECT_NEAR(Strength(samples, 0.7, 440), loud / 2, 100);
    EXPECT_NEAR(Strength(samples, 1.2, 659.26), loud, 100);
    EXPECT_EQ(Strength(samples, 1.7, 440), 0);
    EXPECT_NEAR(Strength(samples, 2.2, 659.26), loud, 100);
}

// The notes are 110 and 3520 Hz, well to either side of the limit at 600.
TEST(SoundTest, AFilterTakesAwayWhatItDoesNotPass) {
    const Samples low = Render("Tracks: {Notes: 'A2+A7:0.3', Filter: {Pass: Low, At: 600}}");
    const Samples high = Render("Tracks: {Notes: 'A2+A7:0.3', Filter: {Pass: High, At: 600}}");
    EXPECT_GT(Strength(low, 0, 110), 20 * Strength(low, 0, 3520));
    EXPECT_GT(Strength(high, 0, 3520), 20 * Strength(high, 0, 110));
}

TEST(SoundTest, ASoundReachesItsPeakAndEndsInSilenceAlikeOnEveryRun) {
    const char* const source = "Peak: 1\nTracks: {Tones: Noise, Level: 16, Notes: 'x:0.1', Reverb: 1}";
    const Samples samples = Render(source);
    // The largest swing may be a negative one, so both ends are looked at; 29000 is nearly nine
    // tenths of the 16-bit range.
    EXPECT_GT(std::max<int>(std::ranges::max(samples), -std::ranges::min(samples)), 29000);
    // The note is far shorter than this, so the reverb must be allowed to fade out after it.
    EXPECT_GT(samples.size(), RATE / 2U);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    // Noise has to be the same in each run, or equal sources would give different sounds.
    EXPECT_EQ(samples, Render(source));
}

TEST(SoundTest, ALoopHasNoSeam) {
    // The note runs from 0.4 to 0.7 in a loop of 0.5, so its last 0.2 must sound at the loop's
    // start, where the strength is measured.
    const Samples loop =
        Render("Loop: 0.5\nTracks: {Notes: 'r:0.4 A2:0.3', Envelope: {Attack: 0.05}, Echo: {After: 0.3, Level: 0.3}}");
    ASSERT_EQ(loop.size(), RATE / 2U);
    EXPECT_GT(Strength(loop, 0, 110), 5000);
    // When the loop repeats, the last sample is followed by the first. That step may be no larger
    // than the steps inside.
    EXPECT_LE(std::abs(loop.front() - loop.back()), LargestJump(loop));
    EXPECT_LT(LargestJump(loop), 400);
}

TEST(SoundTest, AMistakeNamesItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Notes: C4 H4", "\"H4\" is no note"}, {"Notes: C4:2 | C4:1", "bar 2 has 1 beats, not 2"},
        {"Notes: C4:0", "a note lasts from"},  {"Notes: C4:4 C4", "past the end"},
        {"{Notes: C4+E4, Figure: '3'}", "2"},  {"Filter: {At: 30000}", "expected a number from 10 to 20000"},
    };
    for (const auto& [track, message] : cases) {
        const std::string error =
            Testing::ErrorText([source = track] { Render(std::string("Bar: 2\nLoop: 4\nTracks:\n  - ") + source); });
        EXPECT_NE(error.find("test.yaml:4: "), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    EXPECT_TRUE(Testing::ErrorText([] { Render("Tracks: {Notes: r}"); }).ends_with("the sound is silent"));
}

} // namespace
} // namespace Game
