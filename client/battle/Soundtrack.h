#pragma once

namespace Game {

/// The game's music: one piece at a time, each fading into the next.
class Soundtrack {
public:
    static void PlayLobby();
    static void PlayBattle();
    static void Stop();

    /// Forgets the piece without stopping it.
    static void Reset();
};

} // namespace Game
