#pragma once

#include "platform/audio/AudioClip.h"

namespace Platform {

class AudioSource;

/// The sound device. The program opens it once; while it is closed, sources play on in silence. However many sounds
/// meet, their sum is turned down rather than clipped. Main thread only.
class Mixer {
public:
    /// False, with a warning, when the machine has no sound device.
    static bool Open();
    static void Close();

    /// How many clips are on their way to the device.
    static int SoundingCount();

private:
    friend class AudioSource;

    /// A source has at most one main voice, and any number of others.
    enum class EVoice : uint8_t { Main, MainLooping, Overlapping };

    static void Start(const AudioSource& source, const AssetRef<AudioClip>& clip, EVoice kind);
    static void StopMain(const AudioSource& source);
    static void StopAll(const AudioSource& source);
    static void ApplyVolume(const AudioSource& source);
};

} // namespace Platform
