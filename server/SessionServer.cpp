#include "server/SessionServer.h"

#include "serialization/net/NetPing.h"

namespace Game {

namespace {

constexpr int32_t BACKLOG = 128;

class SessionLink final : public Quarn::TcpNetClient {
public:
    SessionLink(const std::shared_ptr<Quarn::TcpSocket>& socket, const SessionServer::SessionFactory& newSession)
        : TcpNetClient(socket), mSession(newSession(*this, {socket->LocalAddress(), socket->RemoteAddress()})) {
        UseReceiveQueue();
    }

private:
    bool CheckReceivedData(int32_t cmd, int32_t seq, RequestData& request, bool isRequest) override {
        // The client answers every heartbeat that it gets, so an answer from here would echo for ever.
        return cmd != Quarn::NetPing::SendCmd && TcpNetClient::CheckReceivedData(cmd, seq, request, isRequest);
    }

    Task<NetPayload> OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) override {
        return mSession->Receive(cmd, payload, isRequest);
    }

    std::unique_ptr<Session> mSession;
};

} // namespace

SessionServer::SessionServer(const std::string& address, int32_t port, SessionFactory newSession)
    : TcpNetServer(port, BACKLOG, address), mNewSession(std::move(newSession)) {}

std::shared_ptr<Quarn::TcpNetClient> SessionServer::CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) {
    return std::make_shared<SessionLink>(socket, mNewSession);
}

} // namespace Game
