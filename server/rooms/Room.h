#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "server/Session.h"

namespace Game {

/// The clock and the relay of one lockstep battle. It simulates nothing: it announces frames at a fixed pace and gives
/// everyone the same commands in the same order. Once it has started, it runs on whoever drops.
class Room : public Quarn::Tracked {
public:
    /// How long a room waits for its players, before the start or once all have left.
    static constexpr int64_t PATIENCE_MICROSECONDS = 120'000'000;
    /// Far more than hands can do, and a bound on what a room has to remember.
    static constexpr int32_t MAX_COMMANDS_PER_SEAT_AND_FRAME = 16;

    /// A seat's index is its player's `PlayerIndex`. Seats may share a ticket; they are then taken in order.
    explicit Room(std::span<const int64_t> tickets);

    bool Admits(int64_t ticket) const;

    /// Answers the seat. The holder of a ticket of its own replaces its earlier link; a `Refusal` for a full room.
    /// Nothing is pushed before the next `Update`, so that the reply comes first.
    int32_t Join(Session& session, int64_t ticket);

    /// Queues a serialized command for the next frame, unless it is malformed, early or another seat's.
    void Relay(int32_t seat, std::span<const uint8_t> command);

    /// Answers false when the room has given up waiting.
    bool Update(int64_t microseconds);

private:
    struct Seat {
        int64_t Ticket = 0;
        Weak<Session> Player;
        /// Whether the player's present link has been told of the start.
        bool IsPlaying = false;
        int32_t QueuedCommands = 0;
    };

    void LetPlay(Seat& seat);
    void AnnounceFrame();
    void DismissPlayers();

    std::vector<Seat> mSeats;
    /// The last frame announced.
    uint32_t mFrame = 0;
    /// Absent before the start.
    std::optional<int64_t> mNextFrameTime;
    std::optional<int64_t> mWaitingSince;
    std::vector<uint8_t> mNextCommands;
    /// The frame messages that held commands, for whoever rejoins.
    std::vector<NetPayload> mHistory;
    uint32_t mLastFrameInHistory = 0;
};

} // namespace Game
