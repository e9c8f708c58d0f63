#pragma once

#include <optional>

#include "client/modules/Module.h"
#include "protocol/account/PlayerData.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/SetValueBatch.h"

namespace Game {

/// The logged-in player. It applies the server's pushes, raising a `PlayerDataChangeEvent` on the `Login` module for
/// each value, and offers to reconnect when the link to the game server is lost. After a reconnection it raises the
/// event for each value that has changed meanwhile.
class LoginService final : public ModuleService {
public:
    std::optional<Game::PlayerData> PData;

    static LoginService& Get();

    /// Null while nobody is logged in, which includes the time after a lost connection, when the windows are still
    /// open. Ask anew in every handler and after every wait.
    static Game::PlayerData* PlayerData();
    /// 0 while nobody is logged in.
    static int64_t Id();
    /// Kept among the preferences; empty for none.
    static std::string Token();
    static void SetToken(std::string_view token);

    /// The one way back to the login window.
    static void Logout();

    void Initialize() override;
    void Uninitialize() override {}

    /// For flows that outlast every window.
    Quarn::TaskScope& Tasks() { return mTasks; }
    /// Takes over the account that a login was answered with.
    void Accept(Game::PlayerData player);

    void OnSCSetValue(std::span<const uint8_t> batch);
    void OnSCLogout(const PlayerProto::Logout& push);
    void OnSCMsgBox(const PlayerProto::MsgBox& push);
    void OnNetClose(const std::string& description);
    void ReconnectTips();

private:
    void EndSession();
    Task<> ExplainForcedLogout();
    void StartReconnect();
    Task<> Reconnect();
    void AnnounceChange(PlayerDataChangeEvent change);
    void AnnounceMissedChanges();

    /// The account as the open windows show it, from a lost connection until the reconnection.
    std::optional<Game::PlayerData> mLastKnown;
    Quarn::TaskScope mTasks;
};

} // namespace Game
