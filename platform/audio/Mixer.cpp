#include "platform/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "base/logging/FDebug.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Time.h"

namespace Platform {

namespace {

constexpr int VOICE_COUNT = 32;
/// About 23 ms.
constexpr int BUFFER_FRAMES = 1024;
constexpr int ENDLESS = -1;

/// What one channel of the mixer was last given. It holds the clip, whose samples the mixer's thread reads in place.
struct Voice {
    Weak<const AudioSource> Source;
    AssetRef<AudioClip> Clip;
    Mix_Chunk Chunk{};
    int64_t StartFrame = 0;
    bool IsMain = false;
};

struct MixerState {
    std::array<Voice, VOICE_COUNT> Voices;
    bool IsOpen = false;

    // The mixer's thread must be gone before the clips are.
    ~MixerState() { Mixer::Close(); }
};

MixerState state;

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

void Silence(int channel) {
    Mix_HaltChannel(channel);
    state.Voices[channel] = {};
}

/// A silent channel, or else the one whose overlapping sound is the oldest.
std::optional<int> ChooseChannel() {
    std::optional<int> oldest;
    for (int channel = 0; channel < VOICE_COUNT; ++channel) {
        const Voice& voice = state.Voices[channel];
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
        if (!voice.IsMain && (!oldest || voice.StartFrame < state.Voices[*oldest].StartFrame)) {
            oldest = channel;
        }
    }
    return oldest;
}

/// Copies of a sound that start together only add up to a louder one, and soon to a distorted one.
bool HasJustStarted(const AudioSource& source, const AssetRef<AudioClip>& clip) {
    return std::ranges::any_of(state.Voices, [&](const Voice& voice) {
        return !voice.IsMain && voice.Source == &source && voice.Clip == clip && voice.StartFrame == Time::FrameCount();
    });
}

template <class Action>
void ForEachChannelOf(const AudioSource& source, Action action) {
    for (int channel = 0; channel < VOICE_COUNT; ++channel) {
        if (state.Voices[channel].Source == &source) {
            action(channel);
        }
    }
}

} // namespace

bool Mixer::Open() {
    if (state.IsOpen) {
        return true;
    }
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // With no changes allowed, SDL converts for a device of another format, and clips play as they are.
    state.IsOpen = hasDriver && Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS,
                                                    BUFFER_FRAMES, nullptr, 0) == 0;
    if (state.IsOpen) {
        Mix_AllocateChannels(VOICE_COUNT);
        return true;
    }
    Quarn::FDebug::Warn("playing without sound: {0}", SDL_GetError());
    if (hasDriver) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return false;
}

void Mixer::Close() {
    if (std::exchange(state.IsOpen, false)) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.Voices = {};
    }
}

void Mixer::Start(const AudioSource& source, const AssetRef<AudioClip>& clip, EVoice kind) {
    const bool isMain = kind != EVoice::Overlapping;
    if (!state.IsOpen || (!isMain && HasJustStarted(source, clip))) {
        return;
    }
    const std::optional<int> channel = ChooseChannel();
    if (!channel) {
        return;
    }
    Silence(*channel);
    const std::span<const int16_t> samples = clip->Samples();
    const Mix_Chunk chunk{.allocated = 0,
                          .abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                          .alen = static_cast<Uint32>(samples.size_bytes()),
                          .volume = MIX_MAX_VOLUME};
    Voice& voice = state.Voices[*channel];
    voice = {&source, clip, chunk, Time::FrameCount(), isMain};
    Mix_Volume(*channel, ToMixerVolume(source.Volume()));
    Mix_PlayChannel(*channel, &voice.Chunk, kind == EVoice::MainLooping ? ENDLESS : 0);
}

void Mixer::StopMain(const AudioSource& source) {
    ForEachChannelOf(source, [](int channel) {
        if (state.Voices[channel].IsMain) {
            Silence(channel);
        }
    });
}

void Mixer::StopAll(const AudioSource& source) {
    ForEachChannelOf(source, Silence);
}

void Mixer::ApplyVolume(const AudioSource& source) {
    ForEachChannelOf(source, [&](int channel) { Mix_Volume(channel, ToMixerVolume(source.Volume())); });
}

} // namespace Platform
