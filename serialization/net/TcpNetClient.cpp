/*
 * Opens the link's socket by giving `ConnectWith` a function that holds the host, port and
 * time-out for `TcpSocket::Connect`.
 */
#include "serialization/net/TcpNetClient.h"

#include "serialization/net/TcpSocket.h"

namespace Quarn {

Task<bool> TcpNetClient::Connect(std::string host, int32_t port, int32_t timeoutMilliseconds) {
    return ConnectWith([host = std::move(host), port, timeoutMilliseconds](NetSocket::ConnectHandler onDone) {
        TcpSocket::Connect(host, port, timeoutMilliseconds, std::move(onDone));
    });
}

} // namespace Quarn
