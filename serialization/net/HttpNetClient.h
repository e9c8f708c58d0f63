#pragma once

#include "serialization/net/SocketNetClient.h"

namespace Quarn {

class HttpContext;

/// The message link over a web socket. Each frame goes out as one binary message; it may arrive split in any way.
class HttpNetClient : public SocketNetClient {
public:
    /// The request that a server's peer came with, until the link closes.
    std::shared_ptr<HttpContext> Context;

    HttpNetClient() : SocketNetClient(nullptr) {}
    HttpNetClient(std::shared_ptr<HttpContext> context, std::shared_ptr<NetSocket> ws)
        : SocketNetClient(std::move(ws)), Context(std::move(context)) {}
    ~HttpNetClient() override { Detach(); }

    /// Connects to "ws://host[:port][/path]" and answers whether that succeeded in time. It does not start receiving.
    Task<bool> Connect(std::string uri, int32_t timeoutMilliseconds);

protected:
    void OnCloseImpl(const std::string& description) override;
};

} // namespace Quarn
