#pragma once

#include "server/Session.h"
#include "server/rooms/RoomDirectory.h"

namespace Game {

/// A client on the battle port. It needs no login, only a ticket, and it holds at most one seat.
class RoomSession final : public Session {
public:
    RoomSession(Quarn::NetClient& link, RoomDirectory& rooms) : Session(link), mRooms(rooms) {}

private:
    Task<NetPayload> OnRequest(int32_t cmd, std::span<const uint8_t> payload) override;
    void OnMessage(int32_t cmd, std::span<const uint8_t> payload) override;

    void Join(int64_t ticket);

    RoomDirectory& mRooms;
    Weak<Room> mRoom;
    int32_t mSeat = 0;
};

} // namespace Game
