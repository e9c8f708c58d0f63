#include "server/SessionServer.h"

#include <atomic>

#include "serialization/net/NetPing.h"

namespace Game {

namespace {

/// Links that close and come back at once wait here, beside newcomers, while the server makes room; a full queue would
/// drop a newcomer's connect, which the system tries again only after a second and then after three.
constexpr int32_t BACKLOG = 1024;

/// What the system may keep for a link each way. The peer's unread replies pile up in the socket's backlog instead,
/// where the budget sees them, and a link that holds back its reading leaves little of its peer's in the system. Less
/// than twice this would be less than one segment of the loopback, which then crawls at a few megabytes a second.
constexpr int32_t SYSTEM_BUFFER_BYTES = 64 << 10;

class SessionLink final : public Quarn::TcpNetClient {
public:
    SessionLink(const std::shared_ptr<Quarn::TcpSocket>& socket, std::shared_ptr<LinkCosts> costs,
                const ServerSettings& settings, const SessionServer::PortLimits& limits,
                const SessionServer::SessionFactory& newSession)
        : TcpNetClient(socket),
          Address(costs->Address),
          Costs(std::move(costs)),
          mSettings(settings),
          mLimits(limits),
          mSession(newSession(*this, {socket->LocalAddress(), Address})) {
        UseReceiveQueue();
        SetMaxQueuedBytes(settings.MaxUnhandledBytes);
        SetMaxMessagesPerUpdate(SessionServer::MESSAGES_PER_TURN);
        BecomeStranger();
        mSession->OnLogIn = [this](Standing standing) { OnLogIn(standing); };
        mSession->OnLogOut = [this] { BecomeStranger(); };
        socket->TellFailuresTo(mSession->FailureTeller());
    }

    const std::string Address;
    /// What the link costs the server; it outlives the link while its socket holds bytes.
    const std::shared_ptr<LinkCosts> Costs;

private:
    void OnLogIn(Standing standing) {
        mIsLoggedIn = true;
        Costs->SetStanding(standing);
        SetMaxBodySize(mLimits.MaxBodySize);
        SetDeadline(mLimits.SilenceSeconds);
    }

    void BecomeStranger() {
        mIsLoggedIn = false;
        Costs->SetStanding(Costs->HasHeard() ? Standing::Stranger : Standing::Silent);
        SetMaxBodySize(SessionServer::MAX_STRANGER_BODY_SIZE);
        SetDeadline(mSettings.LoginWaitSeconds);
    }

    /// A stranger has nothing to say but its login, and has it answered before it says more: what it sends meanwhile,
    /// its heartbeats and pushes always, is dropped where it arrives, so that a flood of it costs the loop nothing.
    bool TakesMessage(int32_t cmd, bool isRequest) override {
        if (mIsLoggedIn) {
            ++mUnanswered;
            return true;
        }
        if (!isRequest || cmd == Quarn::NetPing::SendCmd || mUnanswered > 0) {
            return false;
        }
        ++mUnanswered;
        return true;
    }

    Task<> ReceiveDataHandle(ReceiveData data) override {
        const std::shared_ptr<Anchor> anchor = GetAnchor();
        // Until its reply, however long a hash takes, closing the link would waste what has been done for it.
        if (!mIsLoggedIn) {
            Costs->SetStanding(Standing::Answering);
        }
        co_await TcpNetClient::ReceiveDataHandle(std::move(data));
        if (const std::lock_guard lock(anchor->Mutex); anchor->Link == nullptr) {
            co_return;
        }
        --mUnanswered;
        if (!mIsLoggedIn) {
            Costs->SetStanding(Standing::Stranger);
        }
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

    void OnCloseImpl(const std::string& description) override {
        // The link closes itself for these, so nothing else would tell; its log keeps a flood of them to a few lines.
        if (description == RECEIVE_OVERFLOW || description == Quarn::NetSocket::SEND_OVERFLOW) {
            mSession->Log().Warn("a link of {0} closed: {1}", Address, description);
        }
        TcpNetClient::OnCloseImpl(description);
    }

    const ServerSettings& mSettings;
    const SessionServer::PortLimits& mLimits;
    /// Read on the network thread, which drops a stranger's frames.
    std::atomic<bool> mIsLoggedIn = false;
    /// The messages taken and not yet handled to the end: waiting, or being answered.
    std::atomic<int32_t> mUnanswered = 0;
    std::unique_ptr<Session> mSession;
};

} // namespace

SessionServer::SessionServer(const ServerSettings& settings, int32_t port, const PortLimits& limits,
                             std::shared_ptr<PeerLedger> ledger, PortKind kind, SessionFactory newSession)
    : TcpNetServer(port, BACKLOG, settings.Address, settings.DescriptorReserve),
      mSettings(settings),
      mLimits(limits),
      mLedger(std::move(ledger)),
      mKind(kind),
      mNewSession(std::move(newSession)) {}

// The links refer to the settings and limits, and the ledger must not name links that have gone.
SessionServer::~SessionServer() {
    while (!Clients().empty()) {
        RemoveClient(Clients().size() - 1, {});
    }
}

std::shared_ptr<Quarn::TcpNetClient> SessionServer::CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) {
    std::shared_ptr<LinkCosts> costs = mLedger->Open(socket->RemoteAddress(), mKind);
    if (!costs) {
        return nullptr;
    }
    socket->SetMaxBacklog(mSettings.MaxUnreadBytes);
    socket->SetSystemBuffers(SYSTEM_BUFFER_BYTES);
    socket->SetMeter(costs);
    auto link = std::make_shared<SessionLink>(socket, costs, mSettings, mLimits, mNewSession);
    link->SetMeter(costs);
    costs->Evict = [this, link = link.get()](const std::string& description) { RemoveClient(*link, description); };
    costs->LetGo = [socket = std::weak_ptr(socket)] {
        if (const std::shared_ptr<Quarn::TcpSocket> held = socket.lock()) {
            held->GiveUp();
        }
    };
    return link;
}

bool SessionServer::MakeRoomFor(Quarn::TcpSocket& newcomer) {
    const std::string address = newcomer.RemoteAddress();
    if (mLedger->LinksOf(address, mKind) >= mLedger->MaxLinksPerAddress()) {
        return false;
    }
    LinkCosts* const chosen = mLedger->ChooseToMakeRoomFor(address);
    if (chosen == nullptr) {
        return false;
    }
    chosen->Evict("crowded");
    return true;
}

void SessionServer::RemoveClient(size_t index, const std::string& description) {
    mLedger->Close(*static_cast<const SessionLink&>(*Clients().at(index)).Costs);
    TcpNetServer::RemoveClient(index, description);
}

} // namespace Game
