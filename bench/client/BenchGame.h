#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/GameApp.h"
#include "platform/graphics/Window.h"
#include "tests/support/TempDirectory.h"

namespace Game {
class Module;
}

namespace Bench {

/// The real game on the real asset store, as a newcomer gets it, but in a 1280x720 window that is not shown and without
/// a server. Frames follow each other at once; game time passes as they say.
class BenchGame {
public:
    static constexpr float FRAME_SECONDS = 1.0F / 60;

    /// Runs until the login window has been drawn with all its pictures.
    BenchGame();
    ~BenchGame();

    /// One frame, to the last pixel.
    static void DrawFrame(float seconds = FRAME_SECONDS);
    /// Long frames, of which only some are drawn. Throws when the condition does not come true.
    static void HurryUntil(const std::function<bool()>& condition);
    static void Hurry(float seconds);

    /// In place of the login.
    static void EnterAsGuest();
    /// Opens a window, and draws it once its opening is over.
    static void Show(Game::Module& window);
    /// Leaves the battle, if there is one, and waits until the cache has dropped what nothing uses any more.
    static void GoHome();
    /// Up to its first rest, with heroes of every kind on the field for each player.
    static void StartBattle(uint32_t sceneSid, int heroesPerPlayer);

private:
    Testing::TempDirectory mData;
    Platform::Window mWindow{{.IsOffscreen = true}};
    std::optional<Game::GameApp> mGame;
};

} // namespace Bench
