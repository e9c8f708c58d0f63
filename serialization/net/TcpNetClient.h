#pragma once

#include "serialization/net/SocketNetClient.h"

namespace Quarn {

/// The message link over TCP.
class TcpNetClient : public SocketNetClient {
public:
    /// Takes a socket that is already connected, as a server's peers do.
    explicit TcpNetClient(std::shared_ptr<NetSocket> socket = nullptr) : SocketNetClient(std::move(socket)) {}
    ~TcpNetClient() override { Detach(); }

    /// Connects over IPv4 and answers whether that succeeded in time. It does not start receiving.
    Task<bool> Connect(std::string host, int32_t port, int32_t timeoutMilliseconds);
};

} // namespace Quarn
