/*
 * Turns accepted sockets into links on the server's own thread. The listener's two callbacks both
 * pass through `OnOwnThread`, whose context the base class has already set up when the listener is
 * made.
 */
#include "serialization/net/TcpNetServer.h"

namespace Quarn {

TcpNetServer::TcpNetServer(int32_t port, int32_t backlog, const std::string& address, int64_t descriptorReserve)
    : mListener(address, port, backlog,
                OnOwnThread<TcpSocket>([this](const std::shared_ptr<TcpSocket>& socket) { Admit(socket); }),
                {.OnCrowded = OnOwnThread<TcpSocket>([this](const std::shared_ptr<TcpSocket>& socket) {
                     // Reached when descriptors run short: the newcomer is admitted only if
                     // another peer was closed for it, and otherwise its own socket closes.
                     if (MakeRoomFor(*socket)) {
                         Admit(socket);
                     } else {
                         socket->Close({});
                     }
                 }),
                 .Reserve = descriptorReserve}) {}

std::shared_ptr<TcpNetClient> TcpNetServer::CreateNewClient(std::shared_ptr<TcpSocket> socket) {
    return std::make_shared<TcpNetClient>(std::move(socket));
}

bool TcpNetServer::MakeRoomFor(TcpSocket& /*newcomer*/) {
    return false;
}

void TcpNetServer::Admit(const std::shared_ptr<TcpSocket>& socket) {
    if (std::shared_ptr<TcpNetClient> client = CreateNewClient(socket)) {
        AddClient(std::move(client));
    } else {
        socket->Close({});
    }
}

} // namespace Quarn
