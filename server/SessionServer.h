#pragma once

#include <functional>
#include <memory>

#include "serialization/net/TcpNetServer.h"
#include "server/Session.h"

namespace Game {

/// A listening port that gives each of its peers a session.
class SessionServer final : public Quarn::TcpNetServer {
public:
    /// Where a new link comes from and where it arrived.
    struct Peer {
        /// The address under which the peer reached this machine.
        std::string LocalAddress;
        /// The peer's own address.
        std::string RemoteAddress;
    };

    using SessionFactory = std::function<std::unique_ptr<Session>(Quarn::NetClient& link, const Peer& peer)>;

    SessionServer(const std::string& address, int32_t port, SessionFactory newSession);

private:
    std::shared_ptr<Quarn::TcpNetClient> CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) override;

    SessionFactory mNewSession;
};

} // namespace Game
