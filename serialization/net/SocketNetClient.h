#pragma once

#include "serialization/net/NetClient.h"
#include "serialization/net/NetSocket.h"

namespace Quarn {

/// A link over a `NetSocket`: all that the TCP link and the web-socket link have in common.
class SocketNetClient : public NetClient {
public:
    ~SocketNetClient() override;

    /// Null while there is no connection.
    std::shared_ptr<NetSocket> Sock() const;
    void SetSock(std::shared_ptr<NetSocket> socket);

    bool IsConnected() const override;

protected:
    explicit SocketNetClient(std::shared_ptr<NetSocket> socket) : mSock(std::move(socket)) {}

    /// Takes over the socket that `open` delivers, and answers whether there was one.
    Task<bool> ConnectWith(std::function<void(NetSocket::ConnectHandler)> open);

    void OnCloseImpl(const std::string& description) override;
    void ReceiveImpl(std::span<uint8_t> buffer) override;
    void SendImpl(std::span<const uint8_t> frame) override;

private:
    NetSocket::Reader MakeReader();
    void Feed(std::span<const uint8_t> bytes);

    std::shared_ptr<NetSocket> mSock;
    bool mIsReading = false;
    /// Where the outstanding receive wants its bytes.
    std::span<uint8_t> mWanted;
};

} // namespace Quarn
