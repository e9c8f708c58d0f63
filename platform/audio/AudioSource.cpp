/*
 * Passes clips to the mixer and tracks the main clip by a start time of its own. Whether it is
 * playing follows from the clock and not from the mixer, so the answer is the same when no audio
 * device is open.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Mixer.h"
#include "platform/scene/Time.h"

namespace Platform {

void AudioSource::SetVolume(float volume) {
    // In this order, not-a-number becomes silence.
    mVolume = std::min(std::max(0.0F, volume), 1.0F);
    // Voices hold a copy of the volume, so those already sounding must be told.
    Mixer::ApplyVolume(*this);
}

void AudioSource::Play() {
    // Only the main voice stops; clips from `PlayOnce` sound on.
    Mixer::StopMain(*this);
    // Cleared even when there is no clip to start, or the source would still count as playing the
    // previous one.
    mStartTime.reset();
    if (Clip) {
        mStartTime = Time::PreciseRealNow();
        Mixer::Start(*this, Clip, Loop ? Mixer::EVoice::MainLooping : Mixer::EVoice::Main);
    }
}

void AudioSource::PlayOnce(const AssetRef<AudioClip>& clip) {
    if (clip) {
        Mixer::Start(*this, clip, Mixer::EVoice::Overlapping);
    }
}

void AudioSource::Stop() {
    Mixer::StopAll(*this);
    mStartTime.reset();
}

bool AudioSource::IsPlaying() const {
    // A looping clip has no end, so its length is not asked.
    return mStartTime && Clip && (Loop || Elapsed() < Clip->Length());
}

float AudioSource::Elapsed() const {
    return mStartTime ? static_cast<float>(Time::PreciseRealNow() - *mStartTime) : 0;
}

void AudioSource::OnCreate() {
    if (PlayOnCreate) {
        Play();
    }
}

} // namespace Platform
