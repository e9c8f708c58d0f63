#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/messages/FrameMessage.h"
#include "server/Session.h"

namespace Game {

/// The clock and the relay of one lockstep battle. It simulates nothing: it announces frames at a fixed pace and gives
/// everyone the same commands in the same order. Once it has started, it runs on whoever drops, until its history
/// reaches its cap.
class Room : public Quarn::Tracked {
public:
    /// How long a room waits for its players, before the start or once all have left.
    static constexpr std::chrono::seconds PATIENCE{120};
    /// How long the players of a room that has ended have to hear why, before their links are closed. The client drops
    /// what has arrived unread when its link closes.
    static constexpr std::chrono::seconds FAREWELL{10};
    /// The pace of the frames.
    static constexpr std::chrono::microseconds FRAME_INTERVAL{FrameMessage::INTERVAL_MICROSECONDS};
    /// Far more than hands can do, and a bound on what a room has to remember.
    static constexpr int32_t MAX_COMMANDS_PER_SEAT_AND_FRAME = 16;
    /// The reason that the players of a room past its cap are given, after the client's words for a lost link.
    static constexpr std::string_view TOO_LONG = "The battle has ended: it grew longer than this server can keep.";
    /// The reason for the players of a room that was made without a login and in which nobody has played.
    static constexpr std::string_view IDLE = "The battle has ended: nobody gave a command.";

    /// A seat's index is its player's `PlayerIndex`. Seats may share a ticket; they are then taken in order. The frames
    /// with commands, which are kept for whoever rejoins, may take `maxHistoryBytes`. A match's room is asked for by
    /// the game server for players who have logged in; any other, by whoever asks, ends once it has run for its
    /// patience without a command.
    Room(std::span<const int64_t> tickets, size_t maxHistoryBytes, bool isMatch);

    bool IsMatch() const { return mIsMatch; }

    /// False for every ticket once the room has ended.
    bool Admits(int64_t ticket) const;

    /// Answers the seat. The holder of a ticket of its own replaces its earlier link; a `Refusal` for a full room.
    /// Nothing is pushed before the next `Update`, so that the reply comes first.
    int32_t Join(Session& session, int64_t ticket);

    /// Queues a serialized command for the next frame, unless it is malformed, early or another seat's; answers
    /// whether it has.
    bool Relay(int32_t seat, std::span<const uint8_t> command);

    /// Answers false when the room has given up waiting, or has said farewell.
    bool Update(std::chrono::microseconds now);

    /// What the room keeps for whoever rejoins, its bookkeeping included.
    size_t HistoryBytes() const { return mHistoryBytes; }
    /// Ends the room as its cap would, for a server that must have its memory back.
    void GiveUp(std::chrono::microseconds now);

private:
    struct Seat {
        int64_t Ticket = 0;
        Weak<Session> Player;
        /// Whether the player's present link has been told of the start.
        bool IsPlaying = false;
        int32_t QueuedCommands = 0;
    };

    void LetPlay(Seat& seat);
    /// False, announcing nothing, when the frame would take the history past its cap.
    bool AnnounceFrame();
    void DismissPlayers();
    /// Tells the players why, frees the history and stops the clock; the links close after the farewell.
    void End(std::chrono::microseconds now, std::string_view reason);

    std::vector<Seat> mSeats;
    size_t mMaxHistoryBytes;
    bool mIsMatch;
    bool mHasCommands = false;
    std::optional<std::chrono::microseconds> mStartTime;
    /// The last frame announced.
    uint32_t mFrame = 0;
    /// Absent before the start.
    std::optional<std::chrono::microseconds> mNextFrameTime;
    std::optional<std::chrono::microseconds> mWaitingSince;
    /// Absent while the room runs.
    std::optional<std::chrono::microseconds> mEndTime;
    std::string_view mEndReason;
    std::vector<uint8_t> mNextCommands;
    /// The frame messages that held commands, for whoever rejoins.
    std::vector<NetPayload> mHistory;
    /// What `mHistory` takes, its bookkeeping included.
    size_t mHistoryBytes = 0;
    uint32_t mLastFrameInHistory = 0;
};

} // namespace Game
