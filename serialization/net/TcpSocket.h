#pragma once

#include "serialization/net/NetSocket.h"

namespace Quarn {

/// A TCP connection. Small frames leave at once, and a broken pipe raises no signal. Writes that fail are counted
/// and told in one line as the socket closes, however many there were.
class TcpSocket : public NetSocket {
public:
    /// Gets the count of the failed writes and the error of the first; runs on the network thread.
    using FailureTeller = std::function<void(int64_t failures, const std::string& error)>;

    /// Resolves the host to IPv4 addresses and tries each. The handler gets a `TcpSocket`.
    static void Connect(const std::string& host, int32_t port, int32_t timeoutMilliseconds, ConnectHandler onDone);

    /// The address under which the peer reached this machine.
    virtual std::string LocalAddress() = 0;
    /// The address of the peer, empty once the socket has closed.
    virtual std::string RemoteAddress() = 0;

    /// Lowers or raises `MAX_BACKLOG` for this socket: a server bounds what each of its peers may leave unread.
    virtual void SetMaxBacklog(size_t bytes) = 0;
    /// What the peer has left unread beyond what the system has taken: the memory that the socket holds for it.
    virtual size_t BacklogBytes() const = 0;
    /// Bounds what the system keeps for this socket each way, which the peer's unread replies and the requests that
    /// wait for a reader that holds back would otherwise grow to megabytes.
    virtual void SetSystemBuffers(int32_t bytes) = 0;
    /// Closes at once and frees what waits to be sent, as when the peer leaves more unread than `SetMaxBacklog`
    /// allows: the reader ends with `SEND_OVERFLOW`. For a server that must give memory back before a peer reads.
    virtual void GiveUp() = 0;

    /// Tells the failed writes to an owner that wants them in its own words, or under its own limits, in place of the
    /// line that the socket prints.
    virtual void TellFailuresTo(FailureTeller teller) = 0;

    /// Hands the descriptor of a socket that has not been used yet over to another protocol.
    virtual int Release() = 0;
};

/// Accepts TCP connections for as long as it lives. When it cannot, for want of descriptors above all, it says so once
/// a run of failures and tries again until it can.
///
/// The peers of every listener share the descriptors of the process. A listener that is given a handler for crowded
/// peers keeps a reserve of them for the rest of the process: a peer that comes when the others leave no more goes to
/// that handler, whose owner makes room by closing another peer or closes the newcomer, and the listener accepts no
/// other until a peer has gone or a moment has passed.
class TcpListener {
public:
    static constexpr const char* EVERY_ADDRESS = "0.0.0.0";
    static constexpr const char* LOOPBACK = "127.0.0.1";

    /// Called on the network thread.
    using AcceptHandler = std::function<void(std::shared_ptr<TcpSocket> socket)>;

    /// What a listener keeps for peers that come when descriptors run short.
    struct Crowding {
        AcceptHandler OnCrowded;
        /// The descriptors that peers leave to the rest of the process.
        int64_t Reserve = 0;
    };

    /// Port 0 takes any free one. Throws an `IOError` when the IPv4 address cannot be listened on.
    TcpListener(const std::string& address, int32_t port, int32_t backlog, AcceptHandler onAccept, Crowding crowding);
    /// Without a reserve: every peer goes to `onAccept`.
    TcpListener(const std::string& address, int32_t port, int32_t backlog, AcceptHandler onAccept);
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    ~TcpListener();

    int32_t Port() const { return mPort; }

private:
    struct Acceptor;

    std::shared_ptr<Acceptor> mAcceptor;
    int32_t mPort = 0;
};

} // namespace Quarn
