#pragma once

#include <functional>
#include <memory>

#include "serialization/net/TcpNetServer.h"
#include "server/Session.h"

namespace Game {

/// A listening port that gives each of its peers a session.
class SessionServer final : public Quarn::TcpNetServer {
public:
    /// Gets the new link and the address under which its peer reached this machine.
    using SessionFactory = std::function<std::unique_ptr<Session>(Quarn::NetClient& link, std::string localAddress)>;

    SessionServer(const std::string& address, int32_t port, SessionFactory newSession);

private:
    std::shared_ptr<Quarn::TcpNetClient> CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) override;

    SessionFactory mNewSession;
};

} // namespace Game
