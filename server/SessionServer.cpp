#include "server/SessionServer.h"

#include "serialization/net/NetPing.h"

namespace Game {

namespace {

constexpr int32_t BACKLOG = 128;

class SessionLink final : public Quarn::TcpNetClient {
public:
    SessionLink(const std::shared_ptr<Quarn::TcpSocket>& socket, std::string address,
                const SessionServer::Limits& limits, const SessionServer::SessionFactory& newSession)
        : TcpNetClient(socket),
          Address(std::move(address)),
          mLimits(limits),
          mSession(newSession(*this, {socket->LocalAddress(), Address})) {
        UseReceiveQueue();
        SetMaxQueuedBytes(limits.MaxUnhandledBytes);
        BecomeStranger();
        mSession->OnLogIn = [this] { OnLogIn(); };
        mSession->OnLogOut = [this] { BecomeStranger(); };
    }

    const std::string Address;

private:
    void OnLogIn() {
        mIsLoggedIn = true;
        SetMaxBodySize(mLimits.MaxBodySize);
        SetDeadline(mLimits.SilenceSeconds);
    }

    void BecomeStranger() {
        mIsLoggedIn = false;
        SetMaxBodySize(SessionServer::MAX_STRANGER_BODY_SIZE);
        SetDeadline(mLimits.LoginWaitSeconds);
    }

    bool CheckReceivedData(int32_t cmd, int32_t seq, RequestData& request, bool isRequest) override {
        if (mIsLoggedIn && mLimits.SilenceSeconds) {
            SetDeadline(mLimits.SilenceSeconds);
        }
        // The client answers every heartbeat that it gets, so an answer from here would echo for ever.
        return cmd != Quarn::NetPing::SendCmd && TcpNetClient::CheckReceivedData(cmd, seq, request, isRequest);
    }

    Task<NetPayload> OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) override {
        return mSession->Receive(cmd, payload, isRequest);
    }

    const SessionServer::Limits mLimits;
    bool mIsLoggedIn = false;
    std::unique_ptr<Session> mSession;
};

} // namespace

SessionServer::SessionServer(const std::string& address, int32_t port, const Limits& limits, SessionFactory newSession)
    : TcpNetServer(port, BACKLOG, address), mLimits(limits), mNewSession(std::move(newSession)) {}

std::shared_ptr<Quarn::TcpNetClient> SessionServer::CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) {
    std::string address = socket->RemoteAddress();
    int32_t& links = mLinksByAddress[address];
    if (links >= mLimits.MaxLinksPerAddress) {
        return nullptr;
    }
    ++links;
    socket->SetMaxBacklog(mLimits.MaxUnreadBytes);
    return std::make_shared<SessionLink>(socket, std::move(address), mLimits, mNewSession);
}

void SessionServer::RemoveClient(size_t index, const std::string& description) {
    const auto found = mLinksByAddress.find(static_cast<const SessionLink&>(*Clients().at(index)).Address);
    if (--found->second == 0) {
        mLinksByAddress.erase(found);
    }
    TcpNetServer::RemoveClient(index, description);
}

} // namespace Game
