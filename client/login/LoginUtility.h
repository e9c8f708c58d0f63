#pragma once

#include "base/reflection/EnumNames.h"
#include "client/Names.h"
#include "platform/scene/Handler.h"
#include "protocol/messages/UserProto.h"

namespace Game {

/// The way into the game server, for the login window and the platform's login alike.
class LoginUtility {
public:
    enum class EState : int32_t { Success, ConnectFailure, StartSendLogin, Failure };

    friend constexpr Quarn::EnumTable NamesOf(EState) {
        using enum EState;
        return Quarn::EnumNames<Success, ConnectFailure, StartSendLogin, Failure>();
    }

    /// The text comes with `Failure` only.
    using Callback = Handler<EState, const std::string&>;

    static constexpr int32_t CONNECT_MILLISECONDS = 5000;

    /// Connects if need be, with three attempts. On success the player is logged in and the token stored; any other
    /// reply clears the token.
    static Task<> Login(UserProto::Login record, Callback callback);
    static Task<> Login(UserProto::SdkLogin record, Callback callback);

    /// Whether a player is logged in, and for the first time ever.
    static bool IsFirstLogin();
    /// On to the first battle for a new player, and to the home window for any other.
    static void LoginCompleteNext();
};

} // namespace Game
