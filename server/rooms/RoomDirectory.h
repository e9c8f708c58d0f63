#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ServerSettings.h"
#include "server/rooms/Room.h"

namespace Game {

/// Owns the rooms and finds them by their tickets, which nobody can guess.
class RoomDirectory {
public:
    /// The rooms that may be open at once of those asked for without a login; a match always gets one, and counts
    /// against none. A one-seat room whose seat sends all that a room takes, the largest commands, costs the loop the
    /// most, and this many of them take about half of what it can relay at the pace of the frames, which leaves the
    /// rest to the matches and the game port. `./run bench server` measures it.
    static constexpr int64_t MAX_CREATED_ROOMS = 384;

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

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : mRooms) {
            visit(*entry.Room);
        }
    }

private:
    struct Entry {
        std::unique_ptr<Game::Room> Room;
        /// The peer that asked for the room; none for a match's room, which the game server asks for.
        std::optional<std::string> Creator;
    };

    int32_t mMaxRoomsPerAddress;
    size_t mMaxHistoryBytes;
    std::vector<Entry> mRooms;
};

} // namespace Game
