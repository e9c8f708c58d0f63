/*
 * Copies the chosen configuration to `SysCfg::I`, then starts the game's first step by name
 * through the type registry, so the types must be registered before this component is created.
 * After that it only passes on the frame and the end of the scene.
 */
#include "client/startup/Launcher.h"

#include <fmt/core.h>

#include "client/startup/GameInitializer.h"
#include "client/startup/GameLauncher.h"
#include "engine/EngineTimer.h"
#include "engine/assets/AssetLoader.h"
#include "engine/diagnostics/LogViewer.h"
#include "platform/scene/Node.h"
#include "platform/sdk/Analytics.h"
#include "platform/system/Application.h"

namespace Game {

SysCfg& Launcher::Chosen() {
    // With two entries, 0 and 1 pass while -1 and 2 throw. An empty list makes every index throw.
    if (ConfigureIndex < 0 || ConfigureIndex >= std::ssize(SystemConfigures)) {
        throw Quarn::IndexError(fmt::format("there is no configuration {}: choose one from 0 to {}", ConfigureIndex,
                                            std::ssize(SystemConfigures) - 1));
    }
    return SystemConfigures[ConfigureIndex];
}

void Launcher::OnCreate() {
    SysCfg::I = Chosen();
    // Only after the copy above, since `Chosen` returns a reference into this list. From here on
    // `Chosen` throws.
    SystemConfigures.clear();
    if (SysCfg::I.EnableLogViewer) {
        GetNode().AddComponent<Quarn::LogViewer>();
    }
    FDebug::Print("Launcher|{0}|{1}", Platform::Application::Version(), ConfigureIndex);
    Platform::Analytics::SetBackgroundTracking(true);
    Platform::Analytics::Initialize(AnalyticsKey, Quarn::EnumToString(SysCfg::I.Channel), "");
    GameInitializer::InvokeEntryPoint(GameLauncher::TYPE_NAME, "Initialize");
}

void Launcher::OnUpdate() {
    EngineTimer::Update();
    Quarn::AssetLoader::Update();
    GameLauncher::Update();
}

void Launcher::OnDestroy() {
    GameLauncher::Dispose();
}

} // namespace Game
