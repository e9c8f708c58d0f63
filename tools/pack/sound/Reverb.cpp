/*
 * Works out the reverberation of a sound. Both channels are merged into one, smeared by a chain of
 * short diffusers, and sent round eight delay paths that feed each other and fade. All state lives
 * in Room, and each call of Next moves every line on by one frame, so frames must go in one by one
 * and in order.
 */
#include "tools/pack/sound/Reverb.h"

#include <array>

namespace Game::Sound {

namespace {

// In frames. They are primes, so that their echoes do not pile up on the same instants.
constexpr std::array<size_t, 3> DIFFUSER_LENGTHS = {149, 337, 521};
constexpr std::array<size_t, 8> PATH_LENGTHS = {1123, 1361, 1613, 1879, 2161, 2459, 2767, 3089};

constexpr float DIFFUSION = 0.6F;
/// Walls swallow high notes first.
constexpr float DAMPING = 0.4F;
constexpr float OUTPUT_GAIN = 0.3F;

// A ring buffer: Oldest gives what was pushed a full length ago, or 0 before that. Push overwrites
// that same sample, so Oldest has to be read first.
class DelayLine {
public:
    explicit DelayLine(size_t length) : mSamples(length) {}

    float Oldest() const { return mSamples[mAt]; }

    void Push(float sample) {
        mSamples[mAt] = sample;
        mAt = mAt + 1 < mSamples.size() ? mAt + 1 : 0;
    }

private:
    std::vector<float> mSamples;
    size_t mAt = 0;
};

/// Sound goes round several paths, and at the end of each is spread over all of them without gain or loss.
class Room {
public:
    explicit Room(float decaySeconds) : mDiffusers(DIFFUSER_LENGTHS.begin(), DIFFUSER_LENGTHS.end()) {
        for (const size_t length : PATH_LENGTHS) {
            // The gain depends on the path's length, so that all paths fade equally fast: a path
            // twice as long gets the square of the gain.
            mPaths.push_back({DelayLine(length), DecayOver(static_cast<float>(length), decaySeconds)});
        }
    }

    Frame Next(float input) {
        const float diffused = Diffuse(input);
        float sum = 0;
        for (Path& path : mPaths) {
            path.Arrived += (path.Line.Oldest() * path.Gain - path.Arrived) * (1 - DAMPING);
            sum += path.Arrived;
        }
        Frame output;
        // The sum must be complete before any path is fed. Taking a quarter of it from each of the
        // eight keeps their energy: a lone 1 becomes 0.75 there and -0.25 in the other seven, and
        // the squares still add up to 1.
        for (size_t i = 0; i < mPaths.size(); ++i) {
            Path& path = mPaths[i];
            path.Line.Push(diffused + path.Arrived - sum * 2 / PATH_LENGTHS.size());
            (i % 2 == 0 ? output.Left : output.Right) += i % 4 < 2 ? path.Arrived : -path.Arrived;
        }
        return output * OUTPUT_GAIN;
    }

private:
    struct Path {
        DelayLine Line;
        float Gain;
        float Arrived = 0;
    };

    // A chain of all-pass filters, which spread a click over time but leave the balance of
    // frequencies as it is.
    float Diffuse(float sample) {
        for (DelayLine& diffuser : mDiffusers) {
            const float stored = sample + DIFFUSION * diffuser.Oldest();
            sample = diffuser.Oldest() - DIFFUSION * stored;
            diffuser.Push(stored);
        }
        return sample;
    }

    std::vector<DelayLine> mDiffusers;
    std::vector<Path> mPaths;
};

} // namespace

Signal Reverberate(const Signal& sound, float decaySeconds) {
    // DecayOver takes 0 to mean no fading at all, so a room without decay is handled here.
    if (decaySeconds <= 0) {
        return {};
    }
    Room room(decaySeconds);
    Signal wet(sound.size() + ToFrames(decaySeconds));
    for (size_t i = 0; i < wet.size(); ++i) {
        wet[i] = room.Next(i < sound.size() ? (sound[i].Left + sound[i].Right) / 2 : 0);
    }
    return wet;
}

} // namespace Game::Sound
