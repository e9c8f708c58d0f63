#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "serialization/net/TcpNetServer.h"
#include "server/PeerLedger.h"
#include "server/Session.h"

namespace Game {

/// A listening port that gives each of its peers a session.
///
/// A peer is a stranger until its session has logged it in, and again once its session has logged it out: it may send
/// only frames the size of a login, and it is closed when it has not logged in in time. No address may hold more than
/// its share of links, and a peer that leaves its replies unread, or sends faster than it is served, is closed long
/// before it has cost much memory. When the process runs short of descriptors, a newcomer takes the place of a
/// stranger, never of a peer that has logged in.
class SessionServer final : public Quarn::TcpNetServer {
public:
    /// Where a new link comes from and where it arrived.
    struct Peer {
        /// The address under which the peer reached this machine.
        std::string LocalAddress;
        /// The peer's own address.
        std::string RemoteAddress;
    };

    /// Larger than the largest login the game sends (about 350 bytes) many times over.
    static constexpr int32_t MAX_STRANGER_BODY_SIZE = 4 << 10;

    struct Limits {
        /// A stranger who has not logged in by then is closed.
        int32_t LoginWaitSeconds = 0;
        /// How long a logged-in peer may send nothing, when its client is bound to a heartbeat.
        std::optional<int32_t> SilenceSeconds;
        /// The largest frame body that a logged-in peer may send.
        int32_t MaxBodySize = MAX_STRANGER_BODY_SIZE;
        /// What a peer may leave unread.
        size_t MaxUnreadBytes = 0;
        /// What a peer may send faster than the server handles it.
        size_t MaxUnhandledBytes = 0;
        /// The descriptors that peers leave to the rest of the process.
        int64_t DescriptorReserve = DESCRIPTOR_RESERVE;
    };

    using SessionFactory = std::function<std::unique_ptr<Session>(Quarn::NetClient& link, const Peer& peer)>;

    /// The links count against `ledger` as links of `kind`.
    SessionServer(const std::string& address, int32_t port, const Limits& limits, std::shared_ptr<PeerLedger> ledger,
                  PortKind kind, SessionFactory newSession);

    void RemoveClient(size_t index, const std::string& description) override;
    using TcpNetServer::RemoveClient;

private:
    std::shared_ptr<Quarn::TcpNetClient> CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) override;
    /// Closes the oldest stranger of the address that holds the most, if that is more than the newcomer's does.
    bool MakeRoomFor(Quarn::TcpSocket& newcomer) override;

    Limits mLimits;
    const std::shared_ptr<PeerLedger> mLedger;
    const PortKind mKind;
    SessionFactory mNewSession;
};

} // namespace Game
