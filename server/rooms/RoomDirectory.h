#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/ServerSettings.h"
#include "server/rooms/Room.h"

namespace Game {

/// Owns the rooms and finds them by their tickets, which nobody can guess.
class RoomDirectory {
public:
    explicit RoomDirectory(const ServerSettings& settings)
        : mMaxRoomsPerAddress(settings.MaxRoomsPerAddress), mMaxHistoryBytes(settings.MaxRoomHistoryBytes) {}

    /// A room for a match. Answers one ticket for each seat.
    std::vector<int64_t> OpenWithTickets(int32_t players);
    /// A room that anyone may ask for, with one ticket for all seats, on behalf of the peer at `address`. Throws a
    /// `Refusal` for too much.
    int64_t OpenShared(int32_t players, const std::string& address);

    /// Null for an unknown ticket.
    Room* Find(int64_t ticket) const;
    bool IsEmpty() const { return mRooms.empty(); }

    /// Runs every room, and frees those that have given up or ended.
    void Update(std::chrono::microseconds now);

private:
    struct Entry {
        std::unique_ptr<Game::Room> Room;
        /// Empty for a match's room, which the game server asks for.
        std::string Creator;
    };

    int32_t mMaxRoomsPerAddress;
    size_t mMaxHistoryBytes;
    std::vector<Entry> mRooms;
};

} // namespace Game
