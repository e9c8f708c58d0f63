/*
 * Opens rooms, hands out their tickets and leads a ticket back to its room. Matches and shared
 * rooms lie in one list, told apart by `Creator`, and `Update` drops a room as soon as its own
 * update answers false.
 */
#include "server/rooms/RoomDirectory.h"

#include <algorithm>

#include "server/Refusal.h"
#include "server/Secrets.h"

namespace Game {

namespace {

constexpr int32_t MAX_PLAYERS = 8;

} // namespace

std::vector<int64_t> RoomDirectory::OpenWithTickets(int32_t players) {
    std::vector<int64_t> tickets(players);
    std::ranges::generate(tickets, &Secrets::NewTicket);
    mRooms.push_back({std::make_unique<Room>(tickets, mMaxHistoryBytes, true)});
    return tickets;
}

int64_t RoomDirectory::OpenShared(int32_t players, const std::string& address) {
    // Comes before the vector is built, where a negative count would turn into a huge size.
    Require(players > 0 && players <= MAX_PLAYERS, ENetStateCode::CountError);
    Require(
        std::ranges::count_if(mRooms, [](const Entry& entry) { return entry.Creator.has_value(); }) < MAX_CREATED_ROOMS,
        ENetStateCode::FrequentOperations);
    Require(std::ranges::count(mRooms, std::optional(address), &Entry::Creator) < mMaxRoomsPerAddress,
            ENetStateCode::FrequentOperations, "Too many rooms are open from this address.");
    const int64_t ticket = Secrets::NewTicket();
    mRooms.push_back({std::make_unique<Room>(std::vector<int64_t>(players, ticket), mMaxHistoryBytes, false), address});
    return ticket;
}

Room* RoomDirectory::Find(int64_t ticket) const {
    // A room in its farewell is still in the list but admits nobody, so it is not found.
    const auto found = std::ranges::find_if(mRooms, [&](const Entry& entry) { return entry.Room->Admits(ticket); });
    return found != mRooms.end() ? found->Room.get() : nullptr;
}

void RoomDirectory::Update(std::chrono::microseconds now) {
    // Erasing moves the entries but not the rooms behind their pointers, so handles to the
    // remaining rooms stay valid.
    std::erase_if(mRooms, [&](const Entry& entry) { return !entry.Room->Update(now); });
}

} // namespace Game
