#include "bench/client/BenchGame.h"

#include "battle/players/BattlePlayer.h"
#include "battle/players/PlainPlayers.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/assets/AssetLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Quality.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Time.h"
#include "platform/system/Log.h"

namespace Bench {
namespace {

using Game::AllModuleDefines;
using Game::BattleManager;
using Platform::FrameLoop;
using Platform::Time;

constexpr int32_t SEED = 7;
constexpr uint32_t FIRST_HERO = 101;
constexpr uint32_t HERO_KINDS = 16;
constexpr int32_t COLUMNS = 9;
constexpr int32_t ROWS = 7;
constexpr int MOST_FRAMES_OF_A_WAIT = 100'000;
constexpr int HURRIED_FRAMES_PER_DRAWN = 100;
constexpr float OPENING_SECONDS = 1;
/// Longer than the cache keeps an unused asset, and than the hundred long frames between two of its sweeps.
constexpr float CACHE_CLEARING_SECONDS = 100;

bool IsShown(const Game::Module& window) {
    return window.IsOpen() && window.UI()->Asset && Quarn::AssetLoader::AssetLoadings().Count() == 0;
}

/// Column by column from the player's own edge, beside which the base may stand.
void Deploy(Battle::BattlePlayer& player, int heroCount) {
    for (int32_t place = 0; place < heroCount; ++place) {
        const int32_t column = 1 + place / ROWS;
        Battle::BattlePlayerFightActorData hero{
            .Sid = FIRST_HERO + place % HERO_KINDS,
            .Star = 1,
            .Pos = {player.Data.Team == 0 ? column : COLUMNS - 1 - column, place % ROWS}};
        player.AddFightingActor(hero);
    }
}

} // namespace

BenchGame::BenchGame() {
    Platform::Log::SetConsoleEnabled(false);
    Platform::Quality::SuitDevice();
    Platform::Mixer::Open();
    mGame.emplace(Game::GameOptions{.ShippedDirectory = BUILD_DIRECTORY, .DataDirectory = mData.Path()});
    for (int frame = 0; !IsShown(AllModuleDefines::Login()); ++frame) {
        if (frame == MOST_FRAMES_OF_A_WAIT) {
            throw Quarn::InvalidOperationError("the login window does not open");
        }
        DrawFrame();
    }
}

BenchGame::~BenchGame() {
    mGame.reset();
    Platform::Mixer::Close();
}

void BenchGame::DrawFrame(float seconds) {
    FrameLoop::Step(seconds);
    Platform::Graphics::Finish();
}

void BenchGame::HurryUntil(const std::function<bool()>& condition) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame == MOST_FRAMES_OF_A_WAIT) {
            throw Quarn::InvalidOperationError("the game does not get on");
        }
        FrameLoop::SetDrawing(frame % HURRIED_FRAMES_PER_DRAWN == 0);
        FrameLoop::Step(Time::MAX_DELTA);
    }
    FrameLoop::SetDrawing(true);
    DrawFrame();
}

void BenchGame::Hurry(float seconds) {
    HurryUntil([end = Time::Now() + seconds] { return Time::Now() >= end; });
}

void BenchGame::EnterAsGuest() {
    AllModuleDefines::Login().CloseUI();
    // One who has been here before, and so gets no tutorial.
    Game::LoginService::Get().PData.emplace().LastLoginTime = 1;
    GoHome();
}

void BenchGame::Show(Game::Module& window) {
    window.OpenUI();
    HurryUntil([&] { return IsShown(window); });
    Hurry(OPENING_SECONDS);
}

void BenchGame::GoHome() {
    BattleManager::Clear();
    Show(AllModuleDefines::Home());
    Hurry(CACHE_CLEARING_SECONDS);
}

void BenchGame::StartBattle(uint32_t sceneSid, int heroesPerPlayer) {
    BattleManager::Start(sceneSid, Battle::PlainPlayers(sceneSid), 0, SEED);
    HurryUntil(&BattleManager::HasStartedUp);
    for (const auto& player : BattleManager::Scene()->Players) {
        Deploy(*player, heroesPerPlayer);
    }
    HurryUntil([] { return IsShown(AllModuleDefines::BattleUI()); });
}

} // namespace Bench
