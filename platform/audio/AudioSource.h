#pragma once

#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Component.h"

namespace Platform {

/// Plays clips at one volume, wherever its node is. It falls silent when it is disabled, and sounds in real time
/// whatever the time scale.
class AudioSource : public Component {
public:
    AssetRef<AudioClip> Clip;
    /// Holds from the next `Play` on.
    bool Loop = false;
    bool PlayOnCreate = true;

    static constexpr auto Fields() {
        return std::tuple{Field{"Clip", &AudioSource::Clip}, Field{"Volume", &AudioSource::mVolume},
                          Field{"Loop", &AudioSource::Loop}, Field{"PlayOnCreate", &AudioSource::PlayOnCreate}};
    }

    static constexpr auto Methods() {
        return std::tuple{Method{"Play", &AudioSource::Play}, Method{"Stop", &AudioSource::Stop}};
    }

    /// From 0 to 1, also for what is sounding.
    float Volume() const { return mVolume; }
    void SetVolume(float volume);

    /// Starts `Clip` from its beginning.
    void Play();
    /// Plays a clip once, over whatever else is sounding. Asking for the same one twice in a frame plays it once.
    void PlayOnce(const AssetRef<AudioClip>& clip);
    /// Silences everything that the source plays.
    void Stop();

    /// Of `Clip` alone.
    bool IsPlaying() const;
    /// Seconds since `Play`; 0 once stopped.
    float Elapsed() const;

protected:
    void OnCreate() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    float mVolume = 1;
    std::optional<double> mStartTime;
};

} // namespace Platform
