#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "serialization/net/TcpNetServer.h"
#include "server/PeerLedger.h"
#include "server/ServerSettings.h"
#include "server/Session.h"

namespace Game {

/// A listening port that gives each of its peers a session.
///
/// A peer is a stranger until its session has logged it in, and again once its session has logged it out: it may send
/// only frames the size of a login, one request at a time, and it is closed when it has not logged in in time. No
/// address may hold more than its share of links, and a peer that leaves its replies unread, or sends faster than it
/// is served, is closed long before it has cost much memory. The links take turns, a few messages each, so that a
/// request waits behind a few messages of each other link however much they send. When the process runs short of
/// descriptors, a newcomer on either port takes the place that the ledger chooses, never that of a peer that has
/// logged in or is being answered.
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
    /// The messages of one link that a turn of the loop handles. A game waits for each reply, and a seat sends a few
    /// commands a second, so only a flood ever waits for its next turn.
    static constexpr int32_t MESSAGES_PER_TURN = 2;

    /// What sets the links of one port apart from those of the other.
    struct PortLimits {
        /// How long a logged-in peer may send nothing, when its client is bound to a heartbeat.
        std::optional<int32_t> SilenceSeconds;
        /// The largest frame body that a logged-in peer may send.
        int32_t MaxBodySize = MAX_STRANGER_BODY_SIZE;
    };

    using SessionFactory = std::function<std::unique_ptr<Session>(Quarn::NetClient& link, const Peer& peer)>;

    /// Listens on `port` of the settings' address. The links count against `ledger` as links of `kind`.
    SessionServer(const ServerSettings& settings, int32_t port, const PortLimits& limits,
                  std::shared_ptr<PeerLedger> ledger, PortKind kind, SessionFactory newSession);
    ~SessionServer() override;

    void RemoveClient(size_t index, const std::string& description) override;
    using TcpNetServer::RemoveClient;

private:
    std::shared_ptr<Quarn::TcpNetClient> CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) override;
    /// Closes the link of either port that the ledger chooses.
    bool MakeRoomFor(Quarn::TcpSocket& newcomer) override;

    const ServerSettings mSettings;
    const PortLimits mLimits;
    const std::shared_ptr<PeerLedger> mLedger;
    const PortKind mKind;
    SessionFactory mNewSession;
};

} // namespace Game
