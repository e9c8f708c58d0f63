#pragma once

#include "app/GameOptions.h"

namespace Game {

/// One run of the game, from the first scene to its end; one exists at a time, and another may follow it. The owner
/// brings the window and the sound device, if there are to be any, and calls `FrameLoop::Step`.
class GameApp {
public:
    /// Throws when the shipped store cannot be read, or an option does not fit it.
    explicit GameApp(const GameOptions& options);
    ~GameApp();

    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
};

} // namespace Game
