#pragma once

#include "server/Session.h"
#include "server/rooms/RoomDirectory.h"

namespace Game {

/// A client on the battle port. It needs no login, only a ticket, and it holds at most one seat.
class RoomSession final : public Session {
public:
    /// `address` is the peer's, which the rooms that it asks for count against.
    RoomSession(Quarn::NetClient& link, RoomDirectory& rooms, std::string address, LogShare logShare = {})
        : Session(link, std::move(logShare)), mRooms(rooms), mAddress(std::move(address)) {}

private:
    Task<NetPayload> OnRequest(int32_t cmd, std::span<const uint8_t> payload) override;
    void OnMessage(int32_t cmd, std::span<const uint8_t> payload) override;

    void Join(int64_t ticket);

    RoomDirectory& mRooms;
    std::string mAddress;
    Weak<Room> mRoom;
    int32_t mSeat = 0;
    /// Whether the seat has given a command that its room has taken.
    bool mHasPlayed = false;
};

} // namespace Game
