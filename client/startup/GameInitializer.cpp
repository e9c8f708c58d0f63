/*
 * Brings the process up before the first scene and takes it down after it. Registration fills the
 * type registry, where `InvokeEntryPoint` later finds a method by two strings; the launcher's
 * static functions get there through a small adapter struct. Shutting down goes from what can
 * still call others towards what others call: the SDK and the startup task, modules and battle,
 * the scene, the connections, the engine, the platform. The hook that carries log output to the
 * platform is in place before the first registration and goes just before the platform's own
 * reset.
 */
#include "client/startup/GameInitializer.h"

#include "base/reflection/TypeAssistant.h"
#include "battle/BattleTypes.h"
#include "client/ClientTypes.h"
#include "client/battle/BattleManager.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "client/services/NetBackgroundImages.h"
#include "client/services/PlayerPrefsEx.h"
#include "client/startup/GameLauncher.h"
#include "client/text/BattleTextFormatter.h"
#include "engine/EngineTimer.h"
#include "engine/EngineTypes.h"
#include "engine/Lang.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSyncer.h"
#include "engine/ui/FUIClickable.h"
#include "engine/ui/InputBlocker.h"
#include "platform/PlatformTypes.h"
#include "platform/graphics/Quality.h"
#include "platform/input/Input.h"
#include "platform/scene/FrameLoop.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/OrvanSdk.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Preferences.h"
#include "protocol/ProtocolTypes.h"
#include "serialization/configuration/Config.h"
#include "serialization/json/FJson.h"

namespace Game {
namespace {

using Quarn::TypeAssistant;

// Owns the startup coroutine, which no caller awaits, so that `ShutDownSystem` can cancel it while
// it still waits for a file or a delay.
Quarn::TaskScope startupTasks;

/// What the registry knows of `GameLauncher`.
struct LauncherEntryPoints {
    void Initialize() { GameLauncher::Initialize(); }
    // Returns without the task, so whoever calls it by name does not wait for the tables.
    void Startup() { startupTasks.Start(GameLauncher::Startup()); }

    static constexpr auto Fields() {
        return std::tuple{Quarn::Method{"Initialize", &LauncherEntryPoints::Initialize},
                          Quarn::Method{"Startup", &LauncherEntryPoints::Startup}};
    }
};

void ResetEngine() {
    EngineTimer::ClearAll();
    Quarn::AssetSyncer::Reset();
    Quarn::AssetLoader::Reset();
    FUIClickable::Reset();
    InputBlocker::Reset();
    Lang::Reset();
    Quarn::Config<>::Clear();
    Quarn::StringQuarnUtility::Reset();
}

void ResetPlatform() {
    Platform::Analytics::Reset();
    Platform::Preferences::Reset();
    Platform::Quality::Reset();
    Platform::Input::Reset();
    Platform::Log::Reset();
    Platform::Application::Reset();
}

} // namespace

void GameInitializer::InitializeSystem() {
    FDebug::OnOutputEvent.Add(&OnLogOutputEvent);
    Quarn::FJson::RegisterToLog();
    RegisterProtocolTypes();
    RegisterClientTypes();
    // Registered under the launcher's name, so a lookup of "Game.GameLauncher" yields the adapter.
    TypeAssistant::Register<LauncherEntryPoints>(GameLauncher::TYPE_NAME);
    Battle::RegisterBattleTypes();
    Quarn::RegisterEngineTypes();
    Platform::RegisterPlatformTypes();
}

void GameInitializer::ShutDownSystem() {
    // Whatever could react to the end goes first: the SDK's thread, the windows, the close handlers.
    Platform::OrvanSdk::Reset();
    // Has to come before the modules go: a startup that resumed later would ask for the login
    // module and open its window.
    startupTasks.Cancel();
    AllModuleDefines::Reset();
    BattleManager::Reset();
    Platform::FrameLoop::Reset();

    // The scene's end may have asked for a module, and thereby made them anew.
    AllModuleDefines::Reset();
    // Stays behind the end of the scene, because `Launcher::OnDestroy` still closes both
    // connections through `GameNet`.
    GameNet::Reset();
    PlayerPrefsEx::Reset();
    BattleTextFormatter::Reset();
    NetBackgroundImages::LastDownloadedImage = nullptr;
    ResetEngine();
    // What the resets above print still reaches the platform's log, which must not be written to
    // once it is reset itself.
    FDebug::OnOutputEvent.Remove(&OnLogOutputEvent);
    ResetPlatform();
}

void GameInitializer::OnLogOutputEvent(FDebug::ELevel level, std::string_view text) {
    using Platform::ELogKind;
    if (level == FDebug::ELevel::Print || level == FDebug::ELevel::Info) {
        Platform::Log::Write(ELogKind::Info, text);
    } else if (level == FDebug::ELevel::Warn) {
        Platform::Log::Write(ELogKind::Warning, text);
    } else if (level == FDebug::ELevel::Error) {
        Platform::Log::Write(ELogKind::Error, text);
    }
}

void GameInitializer::InvokeEntryPoint(std::string_view typeName, std::string_view method) {
    const Quarn::TypeInfo& type = *TypeAssistant::GetType(typeName, false, true);
    for (const auto& member : type.Members()) {
        if (member.Name == method && member.Invoke != nullptr) {
            // The instance is made for this one call, so an entry point cannot keep anything in
            // it; the startup task therefore lives in `startupTasks`.
            member.Invoke(TypeAssistant::New(type).Ref().Address);
            return;
        }
    }
    throw Quarn::TypeError(std::string(typeName) + "." + std::string(method));
}

} // namespace Game
