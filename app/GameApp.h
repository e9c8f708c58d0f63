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

    /// Why the game has asked to quit, when an option proved wrong only once the tables were there; otherwise empty.
    const std::string& Failure() const { return mFailure; }

private:
    void Fail(const std::string& reason);

    std::string mFailure;
};

} // namespace Game
