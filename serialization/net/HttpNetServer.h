#pragma once

#include "serialization/net/HttpNetClient.h"
#include "serialization/net/NetServer.h"
#include "serialization/net/TcpSocket.h"
#include "serialization/net/WebSocket.h"

namespace Quarn {

struct Url;

/// An HTTP listener that accepts web-socket peers as message links. Any other request gets an empty answer.
class HttpNetServer : public NetServer<HttpNetClient> {
public:
    bool IsSupportWebSocket = true;

    /// Listens on every address. Port 0 takes any free one. Throws an `IOError` when it cannot listen.
    explicit HttpNetServer(int32_t port);

    /// Serves the paths below "http://host[:port]/path/". The host is an IPv4 address, "localhost", or "*" or "+" for
    /// every address. Throws an `ArgumentError` for a text of another form.
    explicit HttpNetServer(const std::string& prefixes);

    int32_t Port() const { return mListener.Port(); }

protected:
    virtual void OnReceiveRequest(std::shared_ptr<HttpContext> context);
    virtual void OnReceiveHttp(std::shared_ptr<HttpContext> context);
    virtual Task<> OnReceiveWebSocket(std::shared_ptr<HttpContext> context);
    /// Null when the handshake fails.
    virtual Task<std::shared_ptr<NetSocket>> AcceptWebSocket(std::shared_ptr<HttpContext> context);
    virtual std::shared_ptr<HttpNetClient> CreateNewClient(std::shared_ptr<HttpContext> context,
                                                           std::shared_ptr<NetSocket> ws);

private:
    explicit HttpNetServer(const Url& prefix);

    TcpListener::AcceptHandler RequestReader(const std::string& path);

    TaskScope mHandshakes;
    TcpListener mListener;
};

} // namespace Quarn
