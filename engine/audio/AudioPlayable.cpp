#include "engine/audio/AudioPlayable.h"

#include "engine/audio/AudioPlaying.h"
#include "platform/scene/Node.h"

namespace Quarn {

void AudioPlayable::Play() {
    if (mPlaying) {
        mPlaying->Play();
    } else if (Clip) {
        mPlaying = Audio::Play(Clip, GetNode().Position(), Options);
    } else if (Tasks().IsIdle()) {
        // One load at a time: a second player would take the first one's place here, and that could never be stopped.
        Tasks().Start(PlayPath());
    }
}

void AudioPlayable::Stop() {
    Tasks().Cancel();
    if (const Weak<AudioPlaying> playing = std::exchange(mPlaying, nullptr)) {
        playing->Stop();
    }
}

void AudioPlayable::OnCreate() {
    if (IsAutoPlay) {
        Play();
    }
}

Task<> AudioPlayable::PlayPath() {
    mPlaying = co_await Audio::Play(Path, GetNode().Position(), Options);
}

} // namespace Quarn
