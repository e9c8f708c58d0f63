#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "serialization/net/TcpNetServer.h"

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
    /// The descriptors that links leave to the database, the log and the rest of the process. A newcomer who would take
    /// one of them closes a link that has not logged in yet, or is turned away.
    int64_t DescriptorReserve = Quarn::TcpNetServer::DESCRIPTOR_RESERVE;
    /// Rooms that one address may have asked for on the battle port and that are still open. The debug launcher asks
    /// for one a battle, and an unplayed room waits two minutes.
    int32_t MaxRoomsPerAddress = 8;
    /// What a room may keep of its frames with commands; past it the room ends. Far more than the longest duel of
    /// players who give commands faster than anyone plays for long, and little enough that a seat that sends all it may
    /// fills it within minutes.
    size_t MaxRoomHistoryBytes = size_t{2} << 20;
    /// What the server may keep for all its peers together: the frames that are arriving, what peers have left unread,
    /// what they have sent faster than it is handled, and what the rooms keep for whoever rejoins. At it the links stop
    /// reading, and the links and rooms that hold the most are given up first. Each link and room has a bound of its
    /// own, far below, so only many at once reach it.
    size_t MaxQueuedBytes = size_t{1} << 30;
    /// A link that has not logged in by then is closed; a battle link, by then, must have joined a room.
    int32_t LoginWaitSeconds = 20;
    /// What a link may leave unread before it is closed: far above the largest reply or burst of pushes that a game
    /// gets, a full account or a long battle's commands for one who rejoins.
    size_t MaxUnreadBytes = size_t{4} << 20;
    /// What a link may send faster than the server handles it before it is closed, which a game, waiting for its
    /// replies, never does.
    size_t MaxUnhandledBytes = size_t{4} << 20;
};

} // namespace Game
