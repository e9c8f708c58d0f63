#pragma once

#include "serialization/net/NetSocket.h"

namespace Quarn {

class TcpSocket;

/// An HTTP request that a listener has read and that waits for its one answer. It may be answered from any thread, and
/// dropping it unanswered closes the connection.
class HttpContext {
public:
    static constexpr int32_t STATUS_OK = 200;
    static constexpr int32_t STATUS_BAD_REQUEST = 400;
    static constexpr int32_t STATUS_NOT_FOUND = 404;

    /// Reads the request of a fresh connection. The handler runs on the network thread, and not at all for a peer that
    /// sends garbage or nothing.
    static void Read(TcpSocket& socket, std::function<void(std::shared_ptr<HttpContext> context)> onRequest);

    virtual ~HttpContext() = default;

    /// The path and the query.
    virtual std::string Target() const = 0;
    /// Empty when the request has no such header.
    virtual std::string Header(const std::string& name) const = 0;
    virtual bool IsWebSocketRequest() const = 0;

    /// Answers without a body and closes the connection.
    virtual void Respond(int32_t status) = 0;
    /// Answers with the web-socket handshake, naming no sub-protocol.
    virtual void AcceptWebSocket(NetSocket::ConnectHandler onDone) = 0;
};

/// Web sockets as byte streams: each send is one binary message, and what arrives is the content of binary messages.
/// A text message ends the socket. A close carries the status 1000 and the beginning of its description.
class WebSocket {
public:
    /// The address is "ws://host[:port][/path]".
    static void Connect(const std::string& uri, int32_t timeoutMilliseconds, NetSocket::ConnectHandler onDone);
};

} // namespace Quarn
