/*
 * Turns the requests of a battle client into calls on the directory and its room. Creating a room
 * only answers a ticket; the client must then join with it, and its commands count only after
 * that.
 */
#include "server/rooms/RoomSession.h"

#include "protocol/messages/NetUtility.h"
#include "server/Refusal.h"

namespace Game {

using ECmd = BattleServerProto::ECmd;
using enum ENetStateCode;

namespace {

template <class T>
T ReadValue(std::span<const uint8_t> payload) {
    Require(payload.size() == sizeof(T), TypeError);
    return Quarn::ByteStream(payload).Read<T>();
}

} // namespace

Task<NetPayload> RoomSession::OnRequest(int32_t cmd, std::span<const uint8_t> payload) {
    if (cmd == CommandId(ECmd::Create)) {
        const int64_t ticket = mRooms.OpenShared(ReadValue<BattleServerProto::PlayerCount>(payload), mAddress);
        co_return NetUtility::ResponseResult(Success, std::to_string(ticket));
    }
    Require(cmd == CommandId(ECmd::Join), NotFound, "This server does not know the request.");
    Join(ReadValue<BattleServerProto::RoomId>(payload));
    co_return NetUtility::ResponseResult(Success);
}

void RoomSession::Join(int64_t ticket) {
    // The handle is weak, so a session whose room has been freed may join another.
    Require(!mRoom, AlreadyExists);
    Room* room = mRooms.Find(ticket);
    Require(room != nullptr, NotFound, "The match is over.");
    // Throws for a full room, and `mRoom` is then still unset, so the session can try again.
    mSeat = room->Join(*this, ticket);
    mRoom = room;
    // Two who have logged in and been matched play from their join; anyone may make a room and sit in it.
    ReportLogIn(room->IsMatch() ? Standing::Player : Standing::IdleSeat);
}

void RoomSession::OnMessage(int32_t cmd, std::span<const uint8_t> payload) {
    // The order matters: only a command that the room has taken marks the session as having
    // played, and the report goes out once.
    if (cmd == CommandId(ECmd::Command) && mRoom && mRoom->Relay(mSeat, payload) && !std::exchange(mHasPlayed, true)) {
        ReportLogIn(Standing::Player);
    }
}

} // namespace Game
