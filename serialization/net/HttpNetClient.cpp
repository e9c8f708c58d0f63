#include "serialization/net/HttpNetClient.h"

#include "serialization/net/WebSocket.h"

namespace Quarn {

Task<bool> HttpNetClient::Connect(std::string uri, int32_t timeoutMilliseconds) {
    return ConnectWith([uri = std::move(uri), timeoutMilliseconds](NetSocket::ConnectHandler onDone) {
        WebSocket::Connect(uri, timeoutMilliseconds, std::move(onDone));
    });
}

void HttpNetClient::OnCloseImpl(const std::string& description) {
    SocketNetClient::OnCloseImpl(description);
    Context = nullptr;
}

} // namespace Quarn
