/*
 * Starts the client in two steps and then does its part of each frame. `Initialize` gets by
 * without tables, while `Startup` waits for three files together and only then sets the number
 * words, the sound and the login window, all of which come after the texts are there. `Update`
 * steps the battle first, then runs posted work, and gives both connections the same time stamp.
 */
#include "client/startup/GameLauncher.h"

#include "base/logging/FDebug.h"
#include "base/time/FTime.h"
#include "client/battle/BattleManager.h"
#include "client/battle/Soundtrack.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "engine/Lang.h"
#include "engine/assets/AssetLoaded.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioInitializer.h"
#include "platform/assets/RawAsset.h"
#include "platform/graphics/Quality.h"
#include "platform/scene/Delay.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"
#include "serialization/configuration/Config.h"
#include "serialization/net/SynchronizationContext.h"

namespace Game {
namespace {

constexpr std::string_view QUALITY_KEY = "SetQualityLevel";
constexpr int32_t STORED_QUALITY = -1;
constexpr int FRAME_RATE = 60;
/// Just long enough to put the login window into a frame after the one that has read the tables.
constexpr float LOGIN_DELAY_SECONDS = 0.001F;

} // namespace

void GameLauncher::Initialize() {
    FDebug::Print("Initialize");
    // The negative constant asks for the stored level, and serves below as the answer for "nothing
    // stored" as well.
    SetQualityLevel(STORED_QUALITY);
    Platform::Application::SetKeepScreenAwake(true);
    Platform::Application::SetTargetFrameRate(FRAME_RATE);
    BattleManager::Initialize();
}

Task<> GameLauncher::Startup() {
    FDebug::Print("Startup");
    // The files load side by side in no fixed order, so none may count on the tables of another.
    // All must be finished before the next line reads a text.
    co_await Quarn::WhenAll(LoadConfig("battle.cfg"), LoadConfig("game.cfg"),
                            Lang::Deserialize("configs/language.cfg"));
    Quarn::StringQuarnUtility::SetWordTenThousand(Lang::Get("wordTenThousand"));
    Quarn::StringQuarnUtility::SetWordThousand(Lang::Get("wordThousand"));
    Quarn::AudioInitializer::Initialize();
    Soundtrack::PlayLobby();
    co_await Platform::Delay::Seconds(LOGIN_DELAY_SECONDS);
    AllModuleDefines::Login().OpenUI();
}

Task<> GameLauncher::LoadConfig(std::string name) {
    const auto loaded = co_await Quarn::AssetLoader::Load({}, "configs/" + name);
    Quarn::ByteStream file(loaded->As<Platform::RawAsset>()->Bytes);
    Quarn::Config<>::DeserialzieAll(file.ReadAndDecompression());
}

void GameLauncher::Update() {
    BattleManager::Update();
    Quarn::SynchronizationContext::Current()->RunPosted();
    const uint32_t now = Quarn::FTime::TimestampUtc();
    GameNet::Main().Ping->Update(now);
    GameNet::Battle().Update(now);
}

void GameLauncher::Dispose() {
    GameNet::Main().Close("dispose");
    GameNet::Battle().Close("dispose");
}

void GameLauncher::SetQualityLevel(int32_t level) {
    if (level < 0) {
        level = Platform::Preferences::GetInt(QUALITY_KEY, STORED_QUALITY);
    }
    // Still negative on a first run. If the platform then reports level 2, 2 is stored and
    // applied, and the next start finds it above.
    if (level < 0) {
        level = GetSuggestQuality();
    }
    Platform::Preferences::SetInt(QUALITY_KEY, level);
    Platform::Quality::SetLevel(level);
}

int32_t GameLauncher::GetSuggestQuality() {
    return Platform::Quality::Level();
}

} // namespace Game
