#pragma once

#include <map>

#include "server/game/Authenticator.h"
#include "server/game/Matchmaker.h"

namespace Game {

/// What the sessions of the game port share.
struct GameServices {
    GameServices(const ServerSettings& settings, PeerLedger& ledger, RoomDirectory& rooms, int32_t battlePort)
        : Store(settings.Database), Logins(Store, settings, ledger), Matches(Store, rooms, battlePort) {}

    AccountStore Store;
    Authenticator Logins;
    Matchmaker Matches;
    /// The one session in which an account is logged in, by the account's id.
    std::map<int64_t, Quarn::Weak<GameSession>> Online;
};

} // namespace Game
