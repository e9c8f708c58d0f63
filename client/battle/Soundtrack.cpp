#include "client/battle/Soundtrack.h"

#include "engine/audio/AudioPlaying.h"

namespace Game {
namespace {

using Quarn::Audio;

struct State {
    Quarn::Weak<Quarn::AudioPlaying> Playing;
    Quarn::TaskScope Loading;
} state;

Quarn::Task<> LoadAndPlay(std::string path) {
    state.Playing = co_await Audio::Play(std::move(path), Platform::Vec3(0), Audio::EOptions::BackgroundMusic);
}

// The old piece is stopped, not stacked: the volume slider would make a waiting one audible again.
void Play(std::string path) {
    Soundtrack::Stop();
    state.Loading.Start(LoadAndPlay(std::move(path)));
}

} // namespace

void Soundtrack::PlayLobby() {
    Play("audio/lobby@Music");
}

void Soundtrack::PlayBattle() {
    Play("audio/battle@Music");
}

void Soundtrack::Stop() {
    if (state.Playing) {
        state.Playing->Stop();
    }
    Reset();
}

void Soundtrack::Reset() {
    state.Loading.Cancel();
    state.Playing = nullptr;
}

} // namespace Game
