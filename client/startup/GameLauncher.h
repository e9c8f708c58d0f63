#pragma once

#include <string>
#include <string_view>

#include "client/Names.h"

namespace Game {

/// The steps from the first scene to the login window, and the client's share of every frame.
class GameLauncher {
public:
    static constexpr std::string_view TYPE_NAME = "Game.GameLauncher";

    /// Before the asset store is ready.
    static void Initialize();
    /// Once it is: loads the tables and the texts, and opens the login window.
    static Task<> Startup();
    /// Fills the tables that a file of "configs/" holds.
    static Task<> LoadConfig(std::string name);
    static void Update();
    static void Dispose();

    /// Applies and stores a level. A negative one means the stored level, or else the suggested one.
    static void SetQualityLevel(int32_t level);
    static int32_t GetSuggestQuality();
};

} // namespace Game
