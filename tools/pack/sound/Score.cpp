/*
 * Turns the written lines of a track into a flat list of timed notes. Lines are split into bars at
 * "|" and into words at spaces, and each word becomes a step; a figure, if there is one, then
 * replaces each chord by a pattern of its pitches. Pitches stay stored text until the end, because
 * a word means a note name in Notes but a place number in Figure, and because that text knows its
 * place for error messages. Last, the steps are laid end to end, Repeat times.
 */
#include "tools/pack/sound/Score.h"

#include <algorithm>
#include <sstream>

#include <fmt/core.h>

#include "base/text/StringQuarnUtility.h"
#include "tools/pack/sound/Signal.h"

namespace Game::Sound {

namespace {

// Strengths multiply, so a soft step of a figure within an accented chord gets 1.5 * 0.5 = 0.75.
constexpr float ACCENT_STRENGTH = 1.5F;
constexpr float SOFT_STRENGTH = 0.5F;
constexpr double SHORTEST_STEP = 0.001;
constexpr double LONGEST_STEP = 32;
/// Lets three steps of 0.333 fill a beat.
constexpr double BAR_TOLERANCE = 0.01;

/// One word of a line: a note, a chord, or without pitches a rest.
struct Step {
    std::vector<StoredValue> Pitches;
    double Length = 1;
    float Strength = 1;
};

/// A word without a length keeps that of the word before it.
Step ReadStep(std::string word, double lastLength, const Platform::SourcePlace& place) {
    Step step{.Length = lastLength};
    // The length is cut off first, since the mark for strength is looked for at the end of what
    // remains. "C4+E4!:0.5" is thus two pitches with strength 1.5 for half a beat.
    if (const size_t colon = word.find(':'); colon != std::string::npos) {
        step.Length = StoredValue(word.substr(colon + 1), place).Number();
        word.erase(colon);
    }
    // The lower limit also makes every step use up time, which the loop in BreakUp needs in order
    // to end.
    if (step.Length < SHORTEST_STEP || step.Length > LONGEST_STEP) {
        place.Fail(fmt::format("a note lasts from {} to {} beats", SHORTEST_STEP, LONGEST_STEP));
    }
    if (word.ends_with('!') || word.ends_with('?')) {
        step.Strength = word.back() == '!' ? ACCENT_STRENGTH : SOFT_STRENGTH;
        word.pop_back();
    }
    if (word != "r") {
        for (const std::string& pitch : Quarn::StringQuarnUtility::Split('+', word)) {
            step.Pitches.emplace_back(pitch, place);
        }
    }
    return step;
}

void ReadLine(const StoredValue& line, float barLength, std::vector<Step>& steps) {
    const std::vector<std::string> bars = Quarn::StringQuarnUtility::Split('|', line.Text());
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        double filled = 0;
        std::istringstream words(bars[bar]);
        for (std::string word; words >> word;) {
            // The steps of earlier lines are in the same list, so a length carries over from one
            // line to the next. The very first word defaults to one beat.
            steps.push_back(ReadStep(word, steps.empty() ? 1 : steps.back().Length, line.Place()));
            filled += steps.back().Length;
        }
        // A line without any "|" may have any length, even when a bar length is set.
        if (barLength > 0 && bars.size() > 1 && std::abs(filled - barLength) > BAR_TOLERANCE) {
            line.Fail(fmt::format("bar {} has {:g} beats, not {:g}", bar + 1, filled, barLength));
        }
    }
}

std::vector<Step> ReadLines(const StoredValue& lines, float barLength) {
    std::vector<Step> steps;
    for (const StoredValue& line : lines.Items()) {
        ReadLine(line, barLength, steps);
    }
    return steps;
}

/// From "C4", "F#3" or "Bb5".
std::optional<float> ReadNoteName(std::string_view name) {
    // A letter's position is its distance from C in semitones. The dots stand for the black keys
    // and are ruled out as names below, since a search would find them.
    constexpr std::string_view OCTAVE = "C.D.EF.G.A.B";
    constexpr float C0_HERTZ = 16.3516F;
    const size_t letter = name.empty() || name[0] == '.' ? std::string_view::npos : OCTAVE.find(name[0]);
    if (letter == std::string_view::npos) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    const int accidental = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
    name.remove_prefix(std::abs(accidental));
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') {
        return std::nullopt;
    }
    // "A4" gives 4 * 12 + 9 = 57 semitones above C0, which is 440 Hz, and "Bb5" gives 60 + 11 - 1
    // = 70. The accidental is added after the cast to a signed number, so that "Cb0" can be -1.
    const int semitones = static_cast<int>((name[0] - '0') * OCTAVE.size() + letter) + accidental;
    return C0_HERTZ * SemitoneRatio(static_cast<float>(semitones));
}

float ReadFrequency(const StoredValue& pitch, const Track& track) {
    const std::optional<float> frequency = pitch.Text() == "x" ? track.Pitch.Value : ReadNoteName(pitch.Text());
    if (!frequency) {
        pitch.Fail("\"" + pitch.Text() + "\" is no note");
    }
    return *frequency * SemitoneRatio(track.Transpose);
}

/// The figure, over and over for as long as the chord lasts.
void BreakUp(const Step& chord, const std::vector<Step>& figure, std::vector<Step>& steps) {
    // The figure starts anew with each chord, and its last step is cut to fit: steps of 1.5 beats
    // in a chord of 4 last 1.5, 1.5 and 1. A remainder within the tolerance is dropped, or
    // rounding would leave a sliver of a note.
    double left = chord.Length;
    for (size_t i = 0; left > BAR_TOLERANCE; ++i) {
        Step step = figure[i % figure.size()];
        step.Length = std::min(step.Length, left);
        step.Strength *= chord.Strength;
        for (StoredValue& pitch : step.Pitches) {
            pitch = chord.Pitches[pitch.Integer(1, std::ssize(chord.Pitches)) - 1];
        }
        left -= step.Length;
        steps.push_back(std::move(step));
    }
}

std::vector<Step> ReadSteps(const Track& track, float barLength) {
    const std::vector<Step> figure = ReadLines(track.Figure, barLength);
    std::vector<Step> steps;
    for (const Step& step : ReadLines(track.Notes, barLength)) {
        // A rest has no pitches for a figure to pick from, so it passes through whole.
        if (figure.empty() || step.Pitches.empty()) {
            steps.push_back(step);
        } else {
            BreakUp(step, figure, steps);
        }
    }
    return steps;
}

} // namespace

std::vector<Note> ReadScore(const Track& track, float barLength) {
    const std::vector<Step> steps = ReadSteps(track, barLength);
    std::vector<Note> notes;
    // Runs on through all rounds. The pitches of a chord share one start, and a rest only moves
    // the beat on: from 2, "C4+E4:1 r D4" gives two notes at 2 and one at 4.
    double beat = track.Start;
    for (int round = 0; round < track.Repeat; ++round) {
        for (const Step& step : steps) {
            for (const StoredValue& pitch : step.Pitches) {
                notes.push_back({beat, step.Length, ReadFrequency(pitch, track), step.Strength});
            }
            beat += step.Length;
        }
    }
    return notes;
}

} // namespace Game::Sound
