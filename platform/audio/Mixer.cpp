#include "platform/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include <SDL.h>

#include "base/logging/FDebug.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Time.h"

namespace Platform {

namespace {

constexpr int VOICE_COUNT = 32;
/// About 23 ms.
constexpr size_t BUFFER_FRAMES = 1024;
constexpr size_t BUFFER_SAMPLES = BUFFER_FRAMES * AudioClip::CHANNELS;
/// The limiter's gain would take a second to come back from nothing: slow enough not to be heard as distortion.
constexpr float RECOVERY_PER_FRAME = 1.0F / AudioClip::SAMPLE_RATE;

/// One clip on its way to the device. The device's thread only reads the clip; it is let go on the main thread.
struct Voice {
    Weak<const AudioSource> Source;
    AssetRef<AudioClip> Clip;
    float Volume = 0;
    int64_t StartFrame = 0;
    bool IsMain = false;
    bool Loops = false;
    size_t NextSample = 0;

    bool IsSounding() const { return Clip && NextSample < Clip->Samples().size(); }

    void AddTo(std::span<float> sum) {
        for (size_t done = 0; done < sum.size() && IsSounding();) {
            const std::span<const int16_t> rest = Clip->Samples().subspan(NextSample);
            const size_t count = std::min(rest.size(), sum.size() - done);
            for (const int16_t sample : rest.first(count)) {
                sum[done++] += static_cast<float>(sample) * Volume;
            }
            NextSample = Loops && count == rest.size() ? 0 : NextSample + count;
        }
    }
};

struct MixerState {
    SDL_AudioDeviceID Device = 0;

    /// Guards what the device's thread uses: the voices and the gain.
    std::mutex Lock;
    std::array<Voice, VOICE_COUNT> Voices;
    float Gain = 1;

    // The device's thread must be gone before the clips are.
    ~MixerState() { Mixer::Close(); }
};

MixerState state;

/// Turns a sum that is too loud for the device down at once, both sides alike, and lets it back up slowly.
void Limit(std::span<const float> sum, std::span<int16_t> output) {
    for (size_t left = 0; left + 1 < sum.size(); left += AudioClip::CHANNELS) {
        const float peak = std::max({std::abs(sum[left]), std::abs(sum[left + 1]), float{INT16_MAX}});
        state.Gain = std::min(state.Gain + RECOVERY_PER_FRAME, INT16_MAX / peak);
        output[left] = static_cast<int16_t>(sum[left] * state.Gain);
        output[left + 1] = static_cast<int16_t>(sum[left + 1] * state.Gain);
    }
}

void FillDeviceBuffer(void* /*context*/, Uint8* bytes, int size) {
    const std::scoped_lock lock(state.Lock);
    std::span<int16_t> output(reinterpret_cast<int16_t*>(bytes), size / sizeof(int16_t));
    while (!output.empty()) {
        std::array<float, BUFFER_SAMPLES> buffer{};
        const std::span<float> sum = std::span(buffer).first(std::min(buffer.size(), output.size()));
        for (Voice& voice : state.Voices) {
            voice.AddTo(sum);
        }
        Limit(sum, output);
        output = output.subspan(sum.size());
    }
}

/// A silent voice, or else the oldest of the overlapping ones; null when all are main voices.
Voice* ChooseVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : state.Voices) {
        if (!voice.IsSounding()) {
            return &voice;
        }
        if (!voice.IsMain && (oldest == nullptr || voice.StartFrame < oldest->StartFrame)) {
            oldest = &voice;
        }
    }
    return oldest;
}

/// Copies of a sound that start together only add up to a louder one.
bool HasJustStarted(const AudioSource& source, const AssetRef<AudioClip>& clip) {
    return std::ranges::any_of(state.Voices, [&](const Voice& voice) {
        return !voice.IsMain && voice.Source == &source && voice.Clip == clip && voice.StartFrame == Time::FrameCount();
    });
}

template <class Action>
void ForEachVoiceOf(const AudioSource& source, Action action) {
    const std::scoped_lock lock(state.Lock);
    for (Voice& voice : state.Voices) {
        if (voice.Source == &source) {
            action(voice);
        }
    }
}

} // namespace

bool Mixer::Open() {
    if (state.Device != 0) {
        return true;
    }
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const SDL_AudioSpec format{.freq = AudioClip::SAMPLE_RATE,
                               .format = AUDIO_S16SYS,
                               .channels = AudioClip::CHANNELS,
                               .samples = BUFFER_FRAMES,
                               .callback = &FillDeviceBuffer};
    // With no changes allowed, SDL converts for a device of another format, and clips play as they are.
    state.Device = hasDriver ? SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &format, nullptr, 0) : 0;
    if (state.Device != 0) {
        SDL_PauseAudioDevice(state.Device, /*pause_on=*/0);
        return true;
    }
    Quarn::FDebug::Warn("playing without sound: {0}", SDL_GetError());
    if (hasDriver) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return false;
}

void Mixer::Close() {
    if (state.Device != 0) {
        SDL_CloseAudioDevice(std::exchange(state.Device, 0));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.Voices = {};
        state.Gain = 1;
    }
}

int Mixer::SoundingCount() {
    const std::scoped_lock lock(state.Lock);
    return static_cast<int>(std::ranges::count_if(state.Voices, &Voice::IsSounding));
}

void Mixer::Start(const AudioSource& source, const AssetRef<AudioClip>& clip, EVoice kind) {
    const std::scoped_lock lock(state.Lock);
    const bool isMain = kind != EVoice::Overlapping;
    if (state.Device == 0 || (!isMain && HasJustStarted(source, clip))) {
        return;
    }
    if (Voice* const voice = ChooseVoice()) {
        *voice = {.Source = &source,
                  .Clip = clip,
                  .Volume = std::clamp(source.Volume(), 0.0F, 1.0F),
                  .StartFrame = Time::FrameCount(),
                  .IsMain = isMain,
                  .Loops = kind == EVoice::MainLooping};
    }
}

void Mixer::StopMain(const AudioSource& source) {
    ForEachVoiceOf(source, [](Voice& voice) {
        if (voice.IsMain) {
            voice = {};
        }
    });
}

void Mixer::StopAll(const AudioSource& source) {
    ForEachVoiceOf(source, [](Voice& voice) { voice = {}; });
}

void Mixer::ApplyVolume(const AudioSource& source) {
    ForEachVoiceOf(source, [&](Voice& voice) { voice.Volume = source.Volume(); });
}

} // namespace Platform
