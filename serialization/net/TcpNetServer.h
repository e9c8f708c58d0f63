#pragma once

#include "serialization/net/NetServer.h"
#include "serialization/net/TcpNetClient.h"
#include "serialization/net/TcpSocket.h"

namespace Quarn {

/// Accepts TCP peers as message links. A derived server gives them their behaviour in `CreateNewClient`.
class TcpNetServer : public NetServer<TcpNetClient> {
public:
    /// Port 0 takes any free one. Throws an `IOError` when it cannot listen.
    TcpNetServer(int32_t port, int32_t backlog, const std::string& address = TcpListener::EVERY_ADDRESS);

    int32_t Port() const { return mListener.Port(); }

protected:
    /// Null turns the peer away: its socket closes at once.
    virtual std::shared_ptr<TcpNetClient> CreateNewClient(std::shared_ptr<TcpSocket> socket);

private:
    TcpListener mListener;
};

} // namespace Quarn
