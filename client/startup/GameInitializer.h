#pragma once

#include <string_view>

#include "base/logging/FDebug.h"

namespace Game {

/// What has to happen before the first scene is loaded, and after it has gone.
class GameInitializer {
public:
    /// Joins the two logs, and registers the types of every layer.
    static void InitializeSystem();
    /// Ends the scene and takes every service of the client and the engine back to its state before the start. Only
    /// between frames.
    static void ShutDownSystem();

    static void OnLogOutputEvent(Quarn::FDebug::ELevel level, std::string_view text);

    /// Calls a method of a registered type by name, as the components of the first scene hand over to the game. Throws
    /// a `TypeError` when either is unknown.
    static void InvokeEntryPoint(std::string_view typeName, std::string_view method);
};

} // namespace Game
