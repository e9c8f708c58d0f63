#pragma once

#include "serialization/net/NetServer.h"
#include "serialization/net/TcpNetClient.h"
#include "serialization/net/TcpSocket.h"

namespace Quarn {

/// Accepts TCP peers as message links. A derived server gives them their behaviour in `CreateNewClient`.
///
/// It keeps descriptors in reserve for the rest of the process: a peer that comes when there are no more to spare is
/// let in only when `MakeRoomFor` has closed another.
class TcpNetServer : public NetServer<TcpNetClient> {
public:
    /// For the files, the log and the connections of a process.
    static constexpr int64_t DESCRIPTOR_RESERVE = 32;

    /// Port 0 takes any free one. Throws an `IOError` when it cannot listen.
    TcpNetServer(int32_t port, int32_t backlog, const std::string& address = TcpListener::EVERY_ADDRESS,
                 int64_t descriptorReserve = DESCRIPTOR_RESERVE);

    int32_t Port() const { return mListener.Port(); }

protected:
    /// Null turns the peer away: its socket closes at once.
    virtual std::shared_ptr<TcpNetClient> CreateNewClient(std::shared_ptr<TcpSocket> socket);

    /// Answers whether it has closed a peer to make room for the newcomer, which is turned away otherwise. By default
    /// it has not.
    virtual bool MakeRoomFor(TcpSocket& newcomer);

private:
    void Admit(const std::shared_ptr<TcpSocket>& socket);

    TcpListener mListener;
};

} // namespace Quarn
