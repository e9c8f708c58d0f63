#include "client/login/LoginService.h"

#include "client/battle/BattleManager.h"
#include "client/login/ConnectionLostBox.h"
#include "client/login/LoginUtility.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "client/startup/SysCfg.h"
#include "engine/Lang.h"
#include "platform/sdk/OrvanSdk.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"

namespace Game {
namespace {

constexpr std::string_view TOKEN_KEY = "Token";
/// The description of a close that the player is not to be told of.
constexpr const char* LOGOUT = "logout";

Game::PlayerData& RequirePlayer() {
    Game::PlayerData* const player = LoginService::PlayerData();
    if (player == nullptr) {
        throw Quarn::InvalidOperationError("no player is logged in");
    }
    return *player;
}

} // namespace

LoginService& LoginService::Get() {
    return *AllModuleDefines::Login().Service();
}

PlayerData* LoginService::PlayerData() {
    std::optional<Game::PlayerData>& player = Get().PData;
    return player ? &*player : nullptr;
}

int64_t LoginService::Id() {
    return PlayerData() != nullptr ? PlayerData()->_id : 0;
}

std::string LoginService::Token() {
    return Platform::Preferences::GetString(TOKEN_KEY);
}

void LoginService::SetToken(std::string_view token) {
    Platform::Preferences::SetString(TOKEN_KEY, token);
}

void LoginService::Logout() {
    Get().EndSession();
    AllModuleDefines::Login().OpenUI();
}

void LoginService::Initialize() {
    GameNet& net = GameNet::Main();
    net.SetMessageReceiver<PlayerProto::Logout>({this, &LoginService::OnSCLogout}, "LoginService.OnSCLogout");
    net.SetMessageReceiver<PlayerProto::MsgBox>({this, &LoginService::OnSCMsgBox}, "LoginService.OnSCMsgBox");
    net.SetMessageReceiver(SetValueBatch::NAME, {this, &LoginService::OnSCSetValue}, "LoginService.OnSCSetValue");
    net.OnCloseHandler = {this, &LoginService::OnNetClose};
}

void LoginService::Accept(Game::PlayerData player) {
    SetToken(player.Token);
    PData = std::move(player);
}

void LoginService::OnSCSetValue(std::span<const uint8_t> batch) {
    SetValueBatch::Apply(batch, &RequirePlayer, std::bind_front(&LoginService::AnnounceChange, this));
}

void LoginService::OnSCLogout(const PlayerProto::Logout&) {
    EndSession();
    mTasks.Start(ExplainForcedLogout());
}

void LoginService::OnSCMsgBox(const PlayerProto::MsgBox& push) {
    AllModuleDefines::MsgBox().OpenUI(push.Msg);
}

// A link that nobody has logged in over loses nothing when it closes, and the server closes one that waits long after
// a refused login. The next login connects anew and tells of its own failures.
void LoginService::OnNetClose(const std::string& description) {
    if (!PData || description == LOGOUT) {
        PData.reset();
        return;
    }
    mLastKnown = std::exchange(PData, std::nullopt);
    if (_M->IsOpen()) {
        AllModuleDefines::MsgBox().OpenUI(description);
    } else {
        ReconnectTips();
    }
}

void LoginService::ReconnectTips() {
    ShowConnectionLostBox(Lang::Get("connectFailed"), {this, &LoginService::StartReconnect});
}

void LoginService::EndSession() {
    mTasks.Cancel();
    PData.reset();
    mLastKnown.reset();
    Platform::Preferences::Remove(TOKEN_KEY);
    MainUIScript::ClearAllUI();
    BattleManager::Clear();
    GameNet::Main().Close(LOGOUT);
    GameNet::Battle().Close(LOGOUT);
    if (SysCfg::I.Channel == SysCfg::EChannel::Orvan) {
        Platform::OrvanSdk::Logout();
    }
}

// The login window closes every other window when it begins, so the box has to wait for it.
Task<> LoginService::ExplainForcedLogout() {
    co_await _M->Open();
    AllModuleDefines::MsgBox().OpenUI(Lang::Get("logout") + "\n" + Lang::Get("logoutForced"));
}

void LoginService::StartReconnect() {
    mTasks.Start(Reconnect());
}

Task<> LoginService::Reconnect() {
    GameNet& net = GameNet::Main();
    // After a refused token the link is still up.
    if (!net.IsConnected() && !co_await net.Connect(LoginUtility::CONNECT_MILLISECONDS)) {
        ReconnectTips();
        co_return;
    }
    const UserProto::Login login{.Token = Token(), .ClientVersion = std::string(Platform::Application::Version())};
    auto reply = co_await GameNet::Req(login).Send<std::optional<Game::PlayerData>>(false);
    if (reply.IsSuccess() && reply.Data) {
        Accept(std::move(*reply.Data));
        AnnounceMissedChanges();
    } else {
        ReconnectTips();
    }
}

void LoginService::AnnounceChange(PlayerDataChangeEvent change) {
    _M->DispatchFinishEvent(change);
}

// The server may have carried out a request whose pushes were lost with the link.
void LoginService::AnnounceMissedChanges() {
    Game::PlayerData known = std::exchange(mLastKnown, std::nullopt).value_or(Game::PlayerData());
    for (const std::vector<uint8_t>& batch : SetValueBatch::Between(known, RequirePlayer())) {
        SetValueBatch::Apply(
            batch, [&]() -> Game::PlayerData& { return known; }, std::bind_front(&LoginService::AnnounceChange, this));
    }
}

} // namespace Game
