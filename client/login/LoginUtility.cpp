/*
 * Logs in to the game server by token or by SDK user, through one shared coroutine. LoginWith
 * connects, sends the record and hands the account to LoginService. The callback hears either
 * ConnectFailure alone, or StartSendLogin followed by Failure or Success.
 */
#include "client/login/LoginUtility.h"

#include "battle/players/BattlePlayerData.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "engine/Lang.h"
#include "platform/sdk/Analytics.h"

namespace Game {
namespace {

using EState = LoginUtility::EState;

constexpr int32_t RETRY_MILLISECONDS = 3000;
constexpr uint32_t FIRST_BATTLE_SID = 1;

Task<bool> EnsureConnected(GameNet& net) {
    // Up to three attempts, the later two with 3000 ms each; once the link is up, the remaining
    // rounds do nothing.
    for (const int32_t timeout : {LoginUtility::CONNECT_MILLISECONDS, RETRY_MILLISECONDS, RETRY_MILLISECONDS}) {
        if (!net.IsConnected()) {
            co_await net.Connect(timeout);
        }
    }
    co_return net.IsConnected();
}

template <class Record>
Task<> LoginWith(Record record, LoginUtility::Callback callback) {
    if (!co_await EnsureConnected(GameNet::Main())) {
        callback(EState::ConnectFailure, {});
        co_return;
    }
    auto reply = co_await GameNet::Req(record).template Send<std::optional<PlayerData>>(false);
    callback(EState::StartSendLogin, {});

    // A successful reply without an account is turned into a failure, which also guarantees that
    // Data is set when Accept takes it.
    if (reply.IsSuccess() && !reply.Data) {
        reply.StateCode = ENetStateCode::LoginFailure;
    }
    if (!reply.IsSuccess()) {
        // A refused login forgets the stored token, whereas a failed connection returns earlier
        // and keeps it.
        LoginService::SetToken({});
        callback(EState::Failure, Lang::Get(Quarn::EnumToString(reply.StateCode)) + reply.Message);
        co_return;
    }
    LoginService::Get().Accept(std::move(*reply.Data));
    // Has to follow Accept, because Id() is 0 until the account is stored.
    Platform::Analytics::ReportLogin(std::to_string(LoginService::Id()), {});
    callback(EState::Success, {});
}

} // namespace

Task<> LoginUtility::Login(UserProto::Login record, Callback callback) {
    return LoginWith(std::move(record), std::move(callback));
}

Task<> LoginUtility::Login(UserProto::SdkLogin record, Callback callback) {
    return LoginWith(std::move(record), std::move(callback));
}

bool LoginUtility::IsFirstLogin() {
    const PlayerData* const player = LoginService::PlayerData();
    // Equal times mark an account whose registration was also its latest login. With nobody logged
    // in the answer is false.
    return player != nullptr && player->RegisterTime == player->LastLoginTime;
}

void LoginUtility::LoginCompleteNext() {
    if (IsFirstLogin()) {
        BattleManager::Start(FIRST_BATTLE_SID, std::vector<Battle::BattlePlayerData>(1), 0, 0);
    } else {
        AllModuleDefines::Home().OpenUI();
    }
}

} // namespace Game
