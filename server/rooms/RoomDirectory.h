#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "server/rooms/Room.h"

namespace Game {

/// Owns the rooms and finds them by their tickets, which nobody can guess.
class RoomDirectory {
public:
    /// A room for a match. Answers one ticket for each seat.
    std::vector<int64_t> OpenWithTickets(int32_t players);
    /// A room that anyone may ask for, with one ticket for all seats. Throws a `Refusal` for too much.
    int64_t OpenShared(int32_t players);

    /// Null for an unknown ticket.
    Room* Find(int64_t ticket) const;
    bool IsEmpty() const { return mRooms.empty(); }

    /// Runs every room, and frees those that have given up.
    void Update(int64_t microseconds);

private:
    std::vector<std::unique_ptr<Room>> mRooms;
};

} // namespace Game
