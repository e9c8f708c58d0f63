#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "server/PeerLedger.h"

namespace Quarn {
class TcpNetClient;
class TcpSocket;
} // namespace Quarn

namespace Game {

class Room;
class RoomDirectory;
class SessionServer;

/// Holds what the server keeps for its peers to one budget: what the ledger counts for the links (the frames that are
/// arriving, what peers have sent faster than the loop handles, what they have left unread, and what closed links'
/// sockets still hold) and what the rooms keep for whoever rejoins. The links stop reading at the budget, where the
/// bytes arrive; once a turn, past it, whoever holds the most gives it all up first, so that an honest player, who
/// holds little, is the last to notice, and then the readers go on. Freed memory goes back to the system once a good
/// part of it has been freed.
class MemoryBudget {
public:
    /// Holds them to the ledger's bound.
    explicit MemoryBudget(std::shared_ptr<PeerLedger> ledger);

    /// On the owner's thread, after the links and rooms have had their turn.
    void Keep(std::initializer_list<const SessionServer*> listeners, const RoomDirectory& rooms,
              std::chrono::microseconds now);

private:
    struct Holder {
        size_t Bytes = 0;
        Quarn::TcpNetClient* Link = nullptr;
        Game::Room* Room = nullptr;
        /// A link that has closed, whose socket still delivers what it keeps.
        std::shared_ptr<LinkCosts> Lingering;
    };

    /// What is held now, with the holders that can give it up in `mHolders`.
    size_t AddUp(std::initializer_list<const SessionServer*> listeners, const RoomDirectory& rooms);
    /// Gives up the holder, and answers whether it was a link or a room that anyone still used.
    bool GiveUp(const Holder& holder, std::chrono::microseconds now);
    /// Gives up holders, the largest first, until no more than `target` is held; answers what is held afterwards.
    size_t GiveUpTheLargest(size_t held, size_t target, std::chrono::microseconds now);
    void TellWhenDue(std::chrono::microseconds now);
    void TrimAfterAFall(size_t held);

    /// The ledger's bound, at which the links stop reading.
    bool IsOver(size_t held) const { return mBytes != 0 && held >= mBytes; }

    const std::shared_ptr<PeerLedger> mLedger;
    const size_t mBytes;
    /// Kept only for its capacity: what it points to may be gone by the next turn.
    std::vector<Holder> mHolders;
    size_t mMostSinceTrim = 0;
    int32_t mUntoldLinks = 0;
    int32_t mUntoldRooms = 0;
    size_t mUntoldBytes = 0;
    std::optional<std::chrono::microseconds> mToldAt;
};

} // namespace Game
