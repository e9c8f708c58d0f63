/*
 * Waits in OnUpdate for the login window to open, then removes the component, closes the window
 * and starts the battle that the settings describe. Without a host the battle starts directly on
 * this client; with one, a task creates a room if none is given and then hands over to NetStart. A
 * second, optional task waits for the start-up and lengthens the first rest. Both tasks run in the
 * login service's scope, not the launcher's.
 */
#include "client/battle/debug/DebugBattleLauncher.h"

#include <fmt/core.h>

#include "base/logging/FDebug.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/time/FTime.h"
#include "battle/players/PlainPlayers.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "platform/scene/Delay.h"

namespace Game {
namespace {

constexpr int32_t CONNECT_TIMEOUT_MILLISECONDS = 5000;
constexpr BattleServerProto::PlayerCount ROOM_SIZE = 2;
/// Both players of a room have to use the same.
constexpr int32_t ROOM_SEED = 0;
constexpr float ENDLESS_REST_DELAY_SECONDS = 0.5F;
constexpr int32_t SECONDS_PER_DAY = 86400;

// The room number comes back as text in the reply's message, and an unsuccessful reply throws with
// its state code and message.
Task<int64_t> CreateRoom(GameNet& net) {
    const Quarn::NetPayload payload =
        co_await net.NetClient::Request(CommandId(BattleServerProto::ECmd::Create), ROOM_SIZE);
    NetResultData<> reply;
    Quarn::DataSerializer::Deserialize(reply, payload);
    if (!reply.IsSuccess()) {
        throw Quarn::InvalidOperationError(
            fmt::format("error {0}\n{1}", Quarn::EnumToString(reply.StateCode), reply.Message));
    }
    FDebug::Info("room number: {0}", reply.Message);
    co_return Quarn::SystemMethodExtensions::ToLong(reply.Message);
}

// The settings are taken by value because the coroutine can run on after the launcher that owns
// the original is destroyed.
Task<> StartOnServer(DebugBattleSettings settings) {
    GameNet& net = GameNet::Battle();
    net.Host = settings.PVPServerHost;
    net.Port = settings.PVPServerPort;
    if (settings.PVPRoomId == 0) {
        if (!co_await net.Connect(CONNECT_TIMEOUT_MILLISECONDS)) {
            FDebug::Error("connect error {0}:{1}", net.Host, net.Port);
            co_return;
        }
        settings.PVPRoomId = co_await CreateRoom(net);
    }
    BattleManager::NetStart(settings.SceneSid, settings.PlayerDatas, settings.PlayerIndex, ROOM_SEED,
                            settings.PVPRoomId);
}

Task<> MakeFirstRestEndless() {
    co_await Platform::Delay::Seconds(ENDLESS_REST_DELAY_SECONDS);
    // The start-up sets the rest's usual length, and a slow load puts it after the delay.
    co_await BattleManager::WaitForStartup();
    BattleManager::Scene()->Script->RestTimeout = SECONDS_PER_DAY;
}

} // namespace

void DebugBattleLauncher::OnUpdate() {
    Module& login = AllModuleDefines::Login();
    if (!login.IsOpen()) {
        return;
    }
    // StartBattle and the failure handler still use this object's members afterwards, so Destroy
    // must not free it at once.
    Destroy();
    login.CloseUI(Module::WITHOUT_ANIMATION);
    try {
        StartBattle();
    } catch (const std::exception& error) {
        mOnFailure(fmt::format("cannot start battle {}: {}", mSettings.SceneSid, error.what()));
    }
}

void DebugBattleLauncher::StartBattle() {
    LoginService& service = LoginService::Get();
    service.PData.emplace();
    if (mSettings.IsDisableBattleGuide) {
        ++service.PData->LastLoginTime;
    }
    if (mSettings.PlayerDatas.empty()) {
        mSettings.PlayerDatas = Battle::PlainPlayers(mSettings.SceneSid);
    }
    if (mSettings.PVPServerHost.empty()) {
        // The cast keeps the low 32 bits of the time, so the seed may be negative. A local battle
        // has no second client that must share it.
        const auto seed = static_cast<int32_t>(Quarn::FTime::TimestampMillisecondsUtc());
        BattleManager::Start(mSettings.SceneSid, mSettings.PlayerDatas, mSettings.PlayerIndex, seed);
    } else {
        service.Tasks().Start(StartOnServer(mSettings));
    }
    if (mSettings.InfinityFirstRestTime) {
        service.Tasks().Start(MakeFirstRestEndless());
    }
}

} // namespace Game
