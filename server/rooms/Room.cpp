/*
 * Drives a battle as a clock with no simulation: `Relay` checks and collects commands, and
 * `Update` closes them into numbered frames that go to the seats with a live link. A room waits,
 * runs and then says farewell; `mNextFrameTime` and `mEndTime` tell these stages apart. `Join`
 * only records a link, and the next `Update` catches it up through `LetPlay` before it announces
 * further frames. The history skips frames without commands, so a latecomer gets the kept ones and
 * then the current frame number.
 */
#include "server/rooms/Room.h"

#include <algorithm>

#include "base/text/Utf8.h"
#include "battle/commands/BattleCommander.h"
#include "server/Refusal.h"

namespace Game {

using Battle::BattleCommander;
using ECmd = BattleServerProto::ECmd;

namespace {

/// Whether the bytes are exactly one command of this seat's player. The reader forgives bad fields, so the test is that
/// writing the command again gives the same bytes.
bool IsCommandOf(int32_t seat, std::span<const uint8_t> bytes) {
    try {
        Quarn::ByteStream received(bytes);
        // Unreported, or a peer could fill the log.
        const auto command = BattleCommander::ReadCommand(
            received, {.Report = [](const std::string&) {}, .ReportPosition = [](const std::string&, bool) {}});
        // A field that the reader mended, or bytes left over after the command, show up as a
        // difference here.
        Quarn::ByteStream rewritten;
        BattleCommander::WriteCommand(*command, rewritten);
        return command->ActingPlayer() == seat && std::ranges::equal(rewritten.Span(), bytes);
    } catch (const Quarn::FormatError&) {
        return false;
    }
}

} // namespace

Room::Room(std::span<const int64_t> tickets, size_t maxHistoryBytes, bool isMatch)
    : mMaxHistoryBytes(maxHistoryBytes), mIsMatch(isMatch) {
    for (const int64_t ticket : tickets) {
        mSeats.push_back({.Ticket = ticket});
    }
}

bool Room::Admits(int64_t ticket) const {
    return !mEndTime && std::ranges::count(mSeats, ticket, &Seat::Ticket) > 0;
}

int32_t Room::Join(Session& session, int64_t ticket) {
    // With tickets {7, 7}, the second caller gets seat 1 and a third is refused while both links
    // live. With {7, 9}, a second caller with 9 takes over seat 1 from the earlier link.
    const bool isShared = std::ranges::count(mSeats, ticket, &Seat::Ticket) > 1;
    const auto seat = std::ranges::find_if(
        mSeats, [&](const Seat& candidate) { return candidate.Ticket == ticket && !(isShared && candidate.Player); });
    Require(seat != mSeats.end(), ENetStateCode::TeamMemberMaximized);

    // A link can be dead for long before this end notices.
    if (seat->Player) {
        seat->Player->Close("replaced");
    }
    seat->Player = &session;
    // Makes `LetPlay` send the new link the whole history, though the seat may have played before.
    seat->IsPlaying = false;
    // Each join gives the room its full patience again.
    mWaitingSince.reset();
    return static_cast<int32_t>(seat - mSeats.begin());
}

bool Room::Relay(int32_t seat, std::span<const uint8_t> command) {
    // `seat` must come from `Join`, as the index is not checked. The seats never change in number
    // after the constructor, so it stays valid.
    Seat& sender = mSeats[seat];
    // The cheap tests come first, so a seat over its quota does not cost a parse.
    if (!sender.IsPlaying || sender.QueuedCommands >= MAX_COMMANDS_PER_SEAT_AND_FRAME || !IsCommandOf(seat, command)) {
        return false;
    }
    // The order of arrival becomes the order in which everyone gets the commands.
    mNextCommands.insert(mNextCommands.end(), command.begin(), command.end());
    ++sender.QueuedCommands;
    // Never cleared again: a single command spares the room the idle ending for good.
    mHasCommands = true;
    return true;
}

bool Room::Update(std::chrono::microseconds now) {
    if (mEndTime) {
        // A room that ended at 50 s is kept until 60 s, and then its links close and it can be
        // freed.
        if (now - *mEndTime < FAREWELL) {
            return true;
        }
        for (const Seat& seat : mSeats) {
            if (seat.Player) {
                seat.Player->Close(std::string(mEndReason));
            }
        }
        return false;
    }

    const auto present = std::ranges::count_if(mSeats, [](const Seat& seat) { return seat.Player != nullptr; });
    // The clock starts only when all seats have a live link at once. It starts a single time, so
    // later drops do not stop it.
    if (!mNextFrameTime && present == std::ssize(mSeats)) {
        mNextFrameTime = now + FRAME_INTERVAL;
        mStartTime = now;
    }
    if (mNextFrameTime) {
        // Must come before the frames below: a new link first gets the past up to `mFrame`, and
        // then the next frame in sequence.
        for (Seat& seat : mSeats) {
            LetPlay(seat);
        }
        // Catches up after a late call. At 2.5 intervals past the due time it announces three
        // frames; the first carries the queued commands and the other two are empty.
        for (; *mNextFrameTime <= now; *mNextFrameTime += FRAME_INTERVAL) {
            if (!AnnounceFrame()) {
                End(now, TOO_LONG);
                return true;
            }
        }
        // Its seats would hold their descriptors and the loop's time for good, and nobody would miss it.
        if (!mIsMatch && !mHasCommands && now - *mStartTime >= PATIENCE) {
            End(now, IDLE);
            return true;
        }
    }
    if (mNextFrameTime && present > 0) {
        return true;
    }

    // Keeps the earlier moment if the wait has already begun; only `Join` resets it. Before the
    // start, the wait runs even while some players are present.
    mWaitingSince = mWaitingSince.value_or(now);
    if (now - *mWaitingSince < PATIENCE) {
        return true;
    }
    DismissPlayers();
    return false;
}

void Room::LetPlay(Seat& seat) {
    // The flag is set only for a seat with a link, so an empty seat is still caught up when
    // someone takes it.
    if (!seat.Player || std::exchange(seat.IsPlaying, true)) {
        return;
    }
    for (const NetPayload& message : mHistory) {
        seat.Player->Push(CommandId(ECmd::Command), message);
    }
    // Moves the client past trailing frames without commands. With commands last in frame 42 and
    // the clock at 50, the history ends at 42 and an empty frame 50 follows.
    if (mFrame > mLastFrameInHistory) {
        seat.Player->Push(CommandId(ECmd::Command), FrameMessage{mFrame}.Write());
    }
    seat.Player->Push(CommandId(ECmd::Start), {});
}

bool Room::AnnounceFrame() {
    const Quarn::ByteStream message = FrameMessage{mFrame + 1, mNextCommands}.Write();
    if (!mNextCommands.empty()) {
        mHistoryBytes += message.Span().size() + sizeof(NetPayload);
        // Leaves `mFrame` as it was and sends nothing; `Update` then ends the room.
        if (mHistoryBytes > mMaxHistoryBytes) {
            return false;
        }
        mHistory.push_back(message.ToArray());
        mLastFrameInHistory = mFrame + 1;
        mNextCommands.clear();
    }
    ++mFrame;
    for (Seat& seat : mSeats) {
        seat.QueuedCommands = 0;
        // A present seat has been through `LetPlay` in this same update, so no link gets a frame
        // ahead of its start.
        if (seat.Player) {
            seat.Player->Push(CommandId(ECmd::Command), message);
        }
    }
    return true;
}

/// A client that waits for the start has no other way out.
void Room::DismissPlayers() {
    for (const Seat& seat : mSeats) {
        if (seat.Player) {
            seat.Player->Close("the other players did not come");
        }
    }
}

void Room::GiveUp(std::chrono::microseconds now) {
    // A room that has already ended keeps its first reason and its farewell time.
    if (!mEndTime) {
        End(now, TOO_LONG);
    }
}

void Room::End(std::chrono::microseconds now, std::string_view reason) {
    // From here on `Admits` refuses every ticket, and `Update` does nothing but the farewell.
    mEndTime = now;
    // Only a view is kept until the links close, so the text must outlive the room, as the
    // constants of the class do.
    mEndReason = reason;
    mHistory = {};
    mHistoryBytes = 0;
    mNextCommands = {};
    for (Seat& seat : mSeats) {
        // Nothing more is relayed, so nothing grows during the farewell.
        seat.IsPlaying = false;
        if (seat.Player) {
            seat.Player->Push(CommandId(ECmd::Exit), Quarn::Utf8::Bytes(reason));
        }
    }
}

} // namespace Game
