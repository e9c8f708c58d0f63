#pragma once

#include "engine/audio/Audio.h"

namespace Quarn {

/// One sound that can be stopped, with a source of its own. It is pooled: each use is a life of its own, so a handle
/// from an earlier one never reaches it.
class AudioPlaying final : public Tracked,
                           public IObjectPoolActivable,
                           public IObjectPoolDeactivatable,
                           public IObjectPoolIndexable {
public:
    AudioPlaying(Audio::Template& owner, Platform::AudioSource& source) : mTemplate(&owner), mSource(&source) {}

    Platform::AudioSource& Source() const { return *mSource; }
    Audio::EOptions Options() const { return mOptions; }

    /// From the beginning, fading in. Music goes to the top of the stack.
    void Play();
    /// Fades out, and plays on unheard. Does nothing where the template has no fade-out.
    void Pause();
    /// Fades out and goes back to the pool. Stopping again does nothing.
    void Stop();

    void OnObjectPoolActivate() override;
    void OnObjectPoolDeactivate() override;

private:
    friend class Audio;

    bool CanFadeOut() const;
    void StartOver();
    void StartFade(float seconds, float target);
    /// Rises for positive `seconds` and falls for negative ones, by the whole range in that time.
    Task<> Fade(float seconds, float target);
    void Release();

    Audio::Template* mTemplate;
    Weak<Platform::AudioSource> mSource;
    /// The cache entry of a clip that was loaded by its path.
    std::shared_ptr<AssetLoaded> mAssetLoaded;
    Audio::EOptions mOptions = Audio::EOptions::None;
    TaskScope mRoutine;
    /// The wait between a stop and the end of its fade.
    TaskScope mPendingRelease;
};

} // namespace Quarn
