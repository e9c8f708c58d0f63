#pragma once

#include <string>

#include "engine/audio/Audio.h"

namespace Quarn {

/// The sound of a layout, an effect or a map: it starts when the component is created and stops when that is destroyed.
class AudioPlayable : public Platform::Component {
public:
    Audio::EOptions Options = Audio::EOptions::None;
    Platform::AssetRef<Platform::AudioClip> Clip;
    /// Loaded when there is no `Clip`.
    std::string Path;
    bool IsAutoPlay = true;

    static constexpr auto Fields() {
        return std::tuple{Field{"Options", &AudioPlayable::Options}, Field{"Clip", &AudioPlayable::Clip},
                          Field{"Path", &AudioPlayable::Path}, Field{"IsAutoPlay", &AudioPlayable::IsAutoPlay}};
    }

    static constexpr auto Methods() {
        return std::tuple{Platform::Method{"Play", &AudioPlayable::Play},
                          Platform::Method{"Stop", &AudioPlayable::Stop}};
    }

    /// Starts its sound over, or fires a short one again.
    void Play();
    /// Also calls off a sound that is still loading.
    void Stop();

protected:
    void OnCreate() override;
    void OnDestroy() override { Stop(); }

private:
    Task<> PlayPath();

    Weak<AudioPlaying> mPlaying;
};

} // namespace Quarn
