#pragma once

#include <exception>
#include <string>

#include "app/GameOptions.h"
#include "base/Errors.h"

namespace Game {

/// The shipped store lacks a file that the game needs before it can show anything, or has a damaged one. Only a new
/// build brings the file back.
class ShippedStoreError : public Quarn::IOError {
public:
    using IOError::IOError;
};

/// What the player is told when the game cannot start: the cause, and how to mend the store when it lies there.
std::string DescribeStartupFailure(const std::exception& error);

/// One run of the game, from the first scene to its end; one exists at a time, and another may follow it. The owner
/// brings the window and the sound device, if there are to be any, and calls `FrameLoop::Step`.
class GameApp {
public:
    /// Throws a `ShippedStoreError` when the shipped store cannot be read, and another error when an option does not
    /// fit it.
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
