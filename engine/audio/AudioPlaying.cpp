/*
 * Drives one pooled source: playing, fading, and going back to the pool. `mRoutine` holds the
 * current fade and `mPendingRelease` the delayed return after a stop, so starting again has to
 * cancel both.
 */
#include "engine/audio/AudioPlaying.h"

#include "engine/EngineQuarnUtility.h"
#include "engine/assets/AssetLoader.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Quarn {

using Platform::Delay;

void AudioPlaying::Play() {
    if (HasEnded()) {
        return;
    }
    mPendingRelease.Cancel();
    StartOver();
    if (HasFlag(mOptions, Audio::EOptions::BackgroundMusic)) {
        Audio::PushMusic(*this);
    }
}

void AudioPlaying::Pause() {
    if (CanFadeOut()) {
        StartFade(-mTemplate->FadeOut, 0);
    }
}

void AudioPlaying::Stop() {
    if (HasEnded() || !mPendingRelease.IsIdle()) {
        return;
    }
    // Done before the fade, so that the music below comes back while this piece is still fading
    // out.
    Audio::RemoveMusic(*this);
    if (CanFadeOut()) {
        Pause();
        mPendingRelease.Start(
            EngineQuarnUtility::WaitThenCall(Delay::Seconds(mTemplate->FadeOut), [this] { Release(); }));
    } else {
        Release();
    }
}

void AudioPlaying::OnObjectPoolActivate() {
    RestartLifetime();
    mSource->GetNode().SetActive(true);
}

void AudioPlaying::OnObjectPoolDeactivate() {
    EndLifetime();
    mRoutine.Cancel();
    mPendingRelease.Cancel();
    mSource->Stop();
    mSource->Clip = nullptr;
    mSource->GetNode().SetActive(false);
    if (const std::shared_ptr<AssetLoaded> loaded = std::exchange(mAssetLoaded, nullptr)) {
        // The loader drops the entry when it next looks, unless someone refers to it. Other players share the clip.
        loaded->CacheTime = 0;
    }
}

bool AudioPlaying::CanFadeOut() const {
    // A source that is silent already has nothing to fade, so `Stop` releases it at once.
    return !HasEnded() && mSource->Volume() > 0 && mTemplate->FadeOut > 0;
}

void AudioPlaying::StartOver() {
    mRoutine.Cancel();
    const bool isFading = mTemplate->FadeIn > 0;
    mSource->SetVolume(isFading ? 0 : mTemplate->Volume());
    mSource->Play();
    if (isFading) {
        StartFade(mTemplate->FadeIn, mTemplate->Volume());
    }
}

void AudioPlaying::StartFade(float seconds, float target) {
    mRoutine.Cancel();
    mRoutine.Start(Fade(seconds, target));
}

Task<> AudioPlaying::Fade(float seconds, float target) {
    // The sign of `seconds` gives the direction, and its size is the time for a volume change of
    // 1. With -2 seconds, a volume of 0.5 and frames of 0.1 seconds, each step is 0.1 / -2 =
    // -0.05, so silence takes about 1 second.
    while ((seconds > 0 && mSource->Volume() < target) || (seconds < 0 && mSource->Volume() > target)) {
        mSource->SetVolume(mSource->Volume() + Platform::Time::Delta() / seconds);
        co_await Delay::NextFrame();
    }
    // The last step may overshoot, so the exact target is set at the end.
    mSource->SetVolume(target);
}

void AudioPlaying::Release() {
    mTemplate->Pool.Release(*this);
}

} // namespace Quarn
