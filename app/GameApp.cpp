#include "app/GameApp.h"

#include <optional>

#include <malloc.h>

#include "base/text/ReplaceAll.h"
#include "client/battle/debug/DebugBattleLauncher.h"
#include "client/startup/GameInitializer.h"
#include "client/startup/Launcher.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/StoreReader.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/system/Application.h"
#include "screens/GameWindows.h"

namespace Game {
namespace {

constexpr std::string_view FIRST_SCENE = "scenes/First.template";

/// Left to itself, the allocator soon takes pictures and music from the heap, where they leave holes that it cannot
/// give back to the system.
void KeepLargeBlocksOffTheHeap() {
    constexpr int LARGE_BLOCK = 1 << 20;
    // Setting the one limit fixes the other too, at a value that a frame's buffers would cross again and again.
    constexpr int SPARE_HEAP = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, SPARE_HEAP);
}

void Configure(Launcher& launcher, const GameOptions& options) {
    launcher.ConfigureIndex = options.ConfigureIndex.value_or(launcher.ConfigureIndex);
    SysCfg& config = launcher.Chosen();
    config.GameServerPort = options.ServerPort.value_or(config.GameServerPort);
    if (!options.ServerHost.empty()) {
        config.GameServerHost = options.ServerHost;
    }
    if (!options.AssetCDN.empty()) {
        config.AssetCDN = options.AssetCDN;
    }
}

void Start(const GameOptions& options) {
    KeepLargeBlocksOffTheHeap();
    if (!options.DataDirectory.empty()) {
        Platform::Application::SetDataDirectory(options.DataDirectory);
    }
    GameInitializer::InitializeSystem();
    Windows::Install(std::make_unique<GameWindows>());
    Platform::WorldRenderer::Install();
    Quarn::AssetLoader::Initialize(options.ShippedDirectory, Platform::Application::DataDirectory());

    std::optional<Quarn::StoreReader> shipped;
    Node* scene = nullptr;
    try {
        shipped.emplace(Quarn::AssetLoader::ShippedAssetPath());
        scene = &shipped->TemplateAt(FIRST_SCENE);
    } catch (const Quarn::Error& error) {
        throw ShippedStoreError(error.what());
    }
    Configure(*scene->FindComponentInTree<Launcher>(), options);
    scene->Clone(Platform::Scene::Root());
}

} // namespace

std::string DescribeStartupFailure(const std::exception& error) {
    // The system's box does not wrap its lines, and a path can be long.
    std::string cause = error.what();
    Quarn::ReplaceAll(cause, ": ", ":\n");
    if (dynamic_cast<const ShippedStoreError*>(&error) == nullptr) {
        return cause;
    }
    return "A file of the game is missing or damaged.\n\n" + cause +
           "\n\n\"./run build\" in the folder of the game's sources restores the files.";
}

GameApp::GameApp(const GameOptions& options) {
    try {
        Start(options);
        if (options.DebugBattle) {
            Node& node = Platform::Scene::Root().AddChild("debug battle");
            node.AddComponent<DebugBattleLauncher>(*options.DebugBattle,
                                                   DebugBattleLauncher::FailureHandler(this, &GameApp::Fail));
        }
    } catch (...) {
        GameInitializer::ShutDownSystem();
        throw;
    }
}

GameApp::~GameApp() {
    GameInitializer::ShutDownSystem();
}

void GameApp::Fail(const std::string& reason) {
    mFailure = reason;
    Platform::Application::Quit();
}

} // namespace Game
