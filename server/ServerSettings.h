#pragma once

#include <cstdint>
#include <string>

namespace Game {

/// How a `LocalServer` is set up.
struct ServerSettings {
    /// The SQLite file of the accounts, or ":memory:" for accounts that end with the server.
    std::string Database;
    std::string Address = "127.0.0.1";
    /// 0 takes any free port.
    int32_t Port = 19801;
    int32_t BattlePort = 19802;
    /// Hashing a new password takes 2^cost KiB, and time in proportion.
    uint8_t ScryptCost = 16;
    /// An `SdkLogin` carries no proof, so whoever knows a user's id can take the account.
    bool IsSdkLoginAllowed = false;
    /// Links that one address may hold open at once on each port, so that no one host can take every descriptor.
    int32_t MaxLinksPerAddress = 32;
    /// A link that has not logged in by then is closed; a battle link, by then, must have joined a room.
    int32_t LoginWaitSeconds = 20;
};

} // namespace Game
