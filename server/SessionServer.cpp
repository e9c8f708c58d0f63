#include "server/SessionServer.h"

#include <chrono>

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
                const SessionServer::Limits& limits, const SessionServer::SessionFactory& newSession)
        : TcpNetClient(socket),
          Address(costs->Address),
          Costs(std::move(costs)),
          mLimits(limits),
          mSession(newSession(*this, {socket->LocalAddress(), Address})) {
        UseReceiveQueue();
        SetMaxQueuedBytes(limits.MaxUnhandledBytes);
        BecomeStranger();
        mSession->OnLogIn = [this] { OnLogIn(); };
        mSession->OnLogOut = [this] { BecomeStranger(); };
        socket->TellFailuresTo(mSession->FailureTeller());
    }

    const std::string Address;
    /// What the link costs the server; it outlives the link while its socket holds bytes.
    const std::shared_ptr<LinkCosts> Costs;

    bool IsStranger() const { return !mIsLoggedIn; }
    /// Since when it has been one.
    std::chrono::steady_clock::time_point StrangerSince() const { return mStrangerSince; }

private:
    void OnLogIn() {
        mIsLoggedIn = true;
        Costs->SetStanding(Standing::Player);
        SetMaxBodySize(mLimits.MaxBodySize);
        SetDeadline(mLimits.SilenceSeconds);
    }

    void BecomeStranger() {
        mIsLoggedIn = false;
        mStrangerSince = std::chrono::steady_clock::now();
        Costs->SetStanding(Costs->HasHeard() ? Standing::Stranger : Standing::Silent);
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

    void OnCloseImpl(const std::string& description) override {
        // The link closes itself for these, so nothing else would tell; its log keeps a flood of them to a few lines.
        if (description == RECEIVE_OVERFLOW || description == Quarn::NetSocket::SEND_OVERFLOW) {
            mSession->Log().Warn("a link of {0} closed: {1}", Address, description);
        }
        TcpNetClient::OnCloseImpl(description);
    }

    const SessionServer::Limits mLimits;
    bool mIsLoggedIn = false;
    std::chrono::steady_clock::time_point mStrangerSince;
    std::unique_ptr<Session> mSession;
};

} // namespace

SessionServer::SessionServer(const std::string& address, int32_t port, const Limits& limits,
                             std::shared_ptr<PeerLedger> ledger, PortKind kind, SessionFactory newSession)
    : TcpNetServer(port, BACKLOG, address, limits.DescriptorReserve),
      mLimits(limits),
      mLedger(std::move(ledger)),
      mKind(kind),
      mNewSession(std::move(newSession)) {}

std::shared_ptr<Quarn::TcpNetClient> SessionServer::CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) {
    std::shared_ptr<LinkCosts> costs = mLedger->Open(socket->RemoteAddress(), mKind);
    if (!costs) {
        return nullptr;
    }
    socket->SetMaxBacklog(mLimits.MaxUnreadBytes);
    socket->SetSystemBuffers(SYSTEM_BUFFER_BYTES);
    socket->SetMeter(costs);
    auto link = std::make_shared<SessionLink>(socket, costs, mLimits, mNewSession);
    link->SetMeter(std::move(costs));
    return link;
}

bool SessionServer::MakeRoomFor(Quarn::TcpSocket& newcomer) {
    const std::string address = newcomer.RemoteAddress();
    if (mLedger->LinksOf(address, mKind) >= mLedger->MaxLinksPerAddress()) {
        return false;
    }
    struct Strangers {
        int32_t Count = 0;
        std::optional<size_t> Oldest;
    };
    std::map<std::string_view, Strangers> byAddress;
    const auto& links = Clients();
    const auto linkAt = [&](size_t index) -> const SessionLink& {
        return static_cast<const SessionLink&>(*links[index]);
    };
    for (size_t index = 0; index < links.size(); ++index) {
        const SessionLink& link = linkAt(index);
        if (link.IsStranger() && link.IsConnected()) {
            Strangers& strangers = byAddress[link.Address];
            ++strangers.Count;
            if (!strangers.Oldest || link.StrangerSince() < linkAt(*strangers.Oldest).StrangerSince()) {
                strangers.Oldest = index;
            }
        }
    }

    // The oldest stranger of the address with the most, and only of one that has more than the newcomer's: no address
    // can close the strangers of others unless it holds fewer itself, so it cannot shut out a newcomer who holds one.
    const Strangers own = byAddress.contains(address) ? byAddress[address] : Strangers{};
    const Strangers* most = nullptr;
    for (const auto& [from, strangers] : byAddress) {
        if (!most || strangers.Count > most->Count ||
            (strangers.Count == most->Count &&
             linkAt(*strangers.Oldest).StrangerSince() < linkAt(*most->Oldest).StrangerSince())) {
            most = &strangers;
        }
    }
    if (!most || most->Count <= own.Count) {
        return false;
    }
    RemoveClient(*most->Oldest, "crowded");
    return true;
}

void SessionServer::RemoveClient(size_t index, const std::string& description) {
    mLedger->Close(*static_cast<const SessionLink&>(*Clients().at(index)).Costs);
    TcpNetServer::RemoveClient(index, description);
}

} // namespace Game
