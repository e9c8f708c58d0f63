#include <cstring>
#include <filesystem>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/UserProto.h"
#include "server/PeerLedger.h"
#include "server/SessionServer.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawSocket.h"

namespace {

using namespace Game;
using namespace Testing;
using namespace std::chrono_literals;
using enum ENetStateCode;
using ECmd = BattleServerProto::ECmd;

constexpr int32_t UNKNOWN_COMMAND = 99;
/// How often the game pings the game port.
constexpr std::chrono::seconds HEARTBEAT{300};

NetPayload FrameOf(int32_t cmd, std::span<const uint8_t> payload, int32_t seq) {
    Quarn::ByteStream frame;
    Quarn::NetClient::WriteFrame(frame, cmd, payload, true, seq);
    return frame.ToArray();
}

/// A link from a loopback host of the test's choosing, which the server counts against that address.
struct HostLink {
    HostLink(int32_t port, int32_t host) : Socket(RawSocket::Connect(port, host)) {}

    RawSocket Socket;
    int32_t NextSeq = 0;
};

class LinkLimit : public ServerFixture {
protected:
    /// Whether the server still answers on the link.
    bool IsServed(TestClient& client) const {
        Outcome<NetPayload> reply(client.Link.Request(UNKNOWN_COMMAND, {}));
        Loop.RunUntil([&] { return reply.IsDone(); });
        return reply.Value.has_value();
    }

    NetResultData<> Ask(TestClient& client, ECmd cmd, auto value) const {
        return Decoded<NetResultData<>>(Loop.Await(client.Link.Request(CommandId(cmd), value)));
    }

    /// Logs the account in again over a new link; the link that held it is told and stays open.
    void LogOut(TestClient& player, const std::string& name) {
        LoggedIn(name);
        player.Synchronize();
        ASSERT_FALSE(player.Pushes.empty());
        EXPECT_EQ(player.Pushes.back().Cmd, CommandId<PlayerProto::Logout>());
    }

    /// The next frame that the server sends, or nothing once it has closed the link.
    std::optional<NetPayload> NextFrame(const RawSocket& socket) const {
        Loop.RunUntil([&] { return socket.IsReadable(); });
        const NetPayload length = socket.Receive(sizeof(int32_t));
        if (length.size() < sizeof(int32_t)) {
            return std::nullopt;
        }
        const auto size = static_cast<size_t>(Quarn::ByteStream(length).Read<int32_t>());
        NetPayload body = socket.Receive(size);
        return body.size() < size ? std::nullopt : std::optional(std::move(body));
    }

    /// The reply's payload, or nothing once the server has closed the link.
    std::optional<NetResultData<>> Ask(HostLink& link, int32_t cmd, std::span<const uint8_t> payload) const {
        try {
            link.Socket.Send(FrameOf(cmd, payload, link.NextSeq++));
        } catch (const std::system_error&) {
            return std::nullopt;
        }
        const std::optional<NetPayload> frame = NextFrame(link.Socket);
        if (!frame) {
            return std::nullopt;
        }
        Quarn::ByteStream reply(*frame);
        reply.Read<uint8_t>();
        reply.ReadVInt();
        reply.Read<int32_t>();
        return Decoded<NetResultData<>>(reply.RemainingSpan());
    }

    bool IsServed(HostLink& link) const { return Ask(link, UNKNOWN_COMMAND, {}).has_value(); }
};

TEST_F(LinkLimit, AStrangerMustLogInOrJoinInTimeAndWhoeverHasMayStayAsLongAsTheHeartbeatGoesOn) {
    TestClient& stranger = Connect();
    TestClient& onlooker = Connect(Server->BattlePort());
    TestClient& player = LoggedIn("Ann");
    TestClient& replaced = LoggedIn("Bo");
    LogOut(replaced, "Bo");
    TestClient& seated = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(seated, ECmd::Join, std::stoll(Ask(seated, ECmd::Create, uint8_t{1}).Message)).StateCode, Success);

    Pass(std::chrono::seconds(Settings.LoginWaitSeconds) - 1s);
    EXPECT_TRUE(IsServed(stranger));
    EXPECT_TRUE(IsServed(onlooker));
    EXPECT_TRUE(IsServed(replaced));
    Pass(1s);
    EXPECT_FALSE(IsServed(stranger));
    EXPECT_FALSE(IsServed(onlooker));
    EXPECT_FALSE(IsServed(replaced)) << "a link whose login has gone elsewhere is a stranger's";

    // Missing a heartbeat or two is no reason to drop a player.
    Pass(2 * HEARTBEAT + HEARTBEAT / 2);
    EXPECT_TRUE(IsServed(player));
    Pass(2 * HEARTBEAT + HEARTBEAT / 2);
    EXPECT_TRUE(IsServed(player));
    Pass(10 * HEARTBEAT);
    EXPECT_FALSE(IsServed(player));
    EXPECT_TRUE(IsServed(seated)) << "a battle link has no heartbeat";
}

TEST_F(LinkLimit, OnlyALoggedInLinkMaySendMoreThanTheLargestLoginAndNoMoreThanTheGamesLargestReport) {
    // The longest error report that the game sends, in characters of three bytes each.
    std::string longest;
    for (int count = 0; count < 2048; ++count) {
        longest += "\xE6\x8A\xA5";
    }
    const FeedbackProto::RecordException report{longest};
    TestClient& stranger = Connect();
    EXPECT_THROW(stranger.Ask(report), Quarn::Error);

    // The longest name and password that the login window takes, in characters of three bytes each.
    TestClient& player = Connect();
    std::string name;
    std::string password;
    for (int count = 0; count < 64; ++count) {
        name += count < 24 ? "\xE9\xBE\x8D" : "";
        password += "\xE5\xAF\x86";
    }
    EXPECT_EQ(player.LogIn(name, password), Success);
    EXPECT_EQ(player.Ask(report).StateCode, Success);
    EXPECT_THROW(player.Ask(FeedbackProto::RecordException{std::string(32 << 10, 'x')}), Quarn::Error);

    TestClient& replaced = LoggedIn("Cy");
    LogOut(replaced, "Cy");
    EXPECT_THROW(replaced.Ask(report), Quarn::Error);
}

TEST_F(LinkLimit, APeerThatSendsFarFasterThanItIsServedIsClosedAndTheLogSaysSo) {
    Settings.MaxUnhandledBytes = 64 << 10;
    Restart();
    const LogCapture log;
    const RawSocket flood = RawSocket::Connect(Server->Port());
    // Every request is answered with a refusal, and none is handled while the test sends, since the test runs the
    // server.
    constexpr int32_t REQUESTS = 50'000;
    NetPayload requests;
    for (int32_t seq = 0; seq < REQUESTS; ++seq) {
        const NetPayload frame = FrameOf(UNKNOWN_COMMAND, {}, seq);
        requests.insert(requests.end(), frame.begin(), frame.end());
    }
    try {
        flood.Send(requests);
    } catch (const std::system_error&) {
        // The server closed first.
    }
    int32_t answered = 0;
    while (answered < REQUESTS && NextFrame(flood)) {
        ++answered;
    }
    EXPECT_LT(answered, REQUESTS);
    EXPECT_TRUE(log.Contains("closed: receive overflow"));
}

TEST_F(LinkLimit, APeerThatLeavesTooMuchUnreadIsClosedAndTheLogSaysSo) {
    Settings.MaxUnreadBytes = 64 << 10;
    Restart();
    const LogCapture log;
    TestClient& host = Connect(Server->BattlePort());
    const auto ticket = static_cast<BattleServerProto::RoomId>(std::stoll(Ask(host, ECmd::Create, uint8_t{1}).Message));
    const RawSocket deaf = RawSocket::Connect(Server->BattlePort());
    Quarn::ByteStream join;
    join.Push(ticket);
    deaf.Send(FrameOf(CommandId(ECmd::Join), join, 0));
    Loop.RunUntil([&] { return deaf.IsReadable(); });

    // The seat hears of a frame thirty times a second, in 13 bytes: eight hours are more than the system's buffers
    // hold, and less than a socket may keep by default.
    constexpr size_t MOST_READ = 8 << 20;
    constexpr size_t CHUNK = 64 << 10;
    Pass(8h);
    size_t read = 0;
    for (size_t chunk = CHUNK; chunk == CHUNK && read < MOST_READ;) {
        chunk = deaf.Receive(CHUNK).size();
        read += chunk;
    }
    EXPECT_LT(read, MOST_READ);
    // The line is written as the link leaves the server. The host, who never joined, has left at its deadline.
    Loop.RunUntil([&] { return Server->Ledger().LinksOf("127.0.0.1", PortKind::Battle) == 0; });
    EXPECT_TRUE(log.Contains("closed: send overflow")) << testing::PrintToString(log.Lines());
}

TEST_F(LinkLimit, TheSystemKeepsLittleForALinkEitherWaySoThatWhatAPeerLeavesUnreadIsCountedByTheServer) {
    const RawSocket peer = RawSocket::Connect(Server->Port());
    HostLink probe(Server->Port(), 1);
    ASSERT_TRUE(IsServed(probe));
    // The server's end of each link is a socket of this process whose peer is on the loopback network.
    std::vector<int> sizes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename());
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != Server->Port()) {
            continue;
        }
        sockaddr_in remote{};
        length = sizeof(remote);
        if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&remote), &length) == 0) {
            for (const int option : {SO_SNDBUF, SO_RCVBUF}) {
                int size = 0;
                length = sizeof(size);
                getsockopt(descriptor, SOL_SOCKET, option, &size, &length);
                sizes.push_back(size);
            }
        }
    }
    ASSERT_EQ(sizes.size(), 4U) << "both links, each way";
    // The system doubles what it is asked for, for its own bookkeeping.
    constexpr int MOST = 2 * (64 << 10);
    EXPECT_TRUE(std::ranges::all_of(sizes, [](int size) { return size <= MOST; })) << testing::PrintToString(sizes);
}

TEST_F(LinkLimit, TheFramesThatAreArrivingCountAgainstTheBudgetAtWhichReadingStopsUntilTheLargestAreGivenUp) {
    constexpr size_t BUDGET = 64 << 10;
    Settings.MaxQueuedBytes = BUDGET;
    Restart();
    TestClient& player = LoggedIn("Ann");
    constexpr int32_t STRANGERS = 20;
    constexpr int32_t HOST = 2;
    const std::string address = "127.0.0.2";
    std::deque<HostLink> strangers;
    for (int32_t count = 0; count < STRANGERS; ++count) {
        strangers.emplace_back(Server->Port(), HOST);
    }
    Loop.RunUntil([&] { return Server->Ledger().LinksOf(address, PortKind::Game) == STRANGERS; });

    // Each sends all but a few bytes of the largest frame a stranger may, and waits.
    constexpr int32_t BODY = SessionServer::MAX_STRANGER_BODY_SIZE;
    NetPayload partial(sizeof(int32_t) + BODY - 8);
    std::memcpy(partial.data(), &BODY, sizeof(BODY));
    for (HostLink& stranger : strangers) {
        stranger.Socket.Send(partial);
    }
    const NetLoop withoutTheServer;
    withoutTheServer.RunUntil([&] { return Server->Ledger().IsOverBudget(); });
    EXPECT_LT(Server->Ledger().HeldBytes(), BUDGET + 2 * BODY) << "the reading stops where the bytes arrive";

    // Sixteen frames reach the budget, so five of the twenty are given up, and the rest are read and fit.
    Loop.RunUntil([&] { return Server->Ledger().LinksOf(address, PortKind::Game) == STRANGERS - 5; });
    EXPECT_LT(Server->Ledger().HeldBytes(), BUDGET);
    EXPECT_GE(Server->Ledger().BytesOf(address), (STRANGERS - 5) * size_t{BODY});
    EXPECT_TRUE(IsServed(player));
}

TEST_F(LinkLimit, ANewcomerWhoFindsTheDescriptorsTakenClosesTheOldestStrangerOfTheAddressThatHoldsTheMost) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Links past the sixth would take descriptors of the reserve.
    Settings.DescriptorReserve = static_cast<int64_t>(limit.rlim_cur) - 6;
    Restart();
    std::deque<HostLink> links;
    const auto open = [&](int32_t host) -> HostLink& {
        HostLink& link = links.emplace_back(Server->Port(), host);
        EXPECT_TRUE(IsServed(link));
        return link;
    };
    TestClient& player = LoggedIn("Ed");
    HostLink& oldest = open(2);
    HostLink& second = open(2);
    HostLink& third = open(2);
    HostLink& other = open(3);
    HostLink& another = open(3);

    HostLink& newcomer = open(4);
    EXPECT_FALSE(IsServed(oldest));
    EXPECT_TRUE(IsServed(second) && IsServed(third) && IsServed(other));
    // Its address now holds as many strangers as any other, so it takes the place of none.
    EXPECT_FALSE(IsServed(links.emplace_back(Server->Port(), 2)));
    EXPECT_TRUE(IsServed(second) && IsServed(other));

    // Once all but one have logged in, only that one is left to make room.
    const std::vector<HostLink*> players{&second, &third, &other, &another};
    for (HostLink* link : players) {
        const UserProto::Login login{.Username = "player " + std::to_string(link->NextSeq + links.size()),
                                     .Password = "secret"};
        EXPECT_EQ(Ask(*link, CommandId<UserProto::Login>(), Quarn::DataSerializer::Serialize(login)).value().StateCode,
                  Success);
    }
    EXPECT_TRUE(IsServed(open(5)));
    EXPECT_FALSE(IsServed(newcomer));
    EXPECT_TRUE(IsServed(player));
    EXPECT_TRUE(std::ranges::all_of(players, [&](HostLink* link) { return IsServed(*link); }));
}

TEST_F(LinkLimit, AnAddressHoldsNoMoreLinksOnAPortThanItsShare) {
    Settings.MaxLinksPerAddress = 2;
    Restart();
    TestClient& first = Connect();
    TestClient& second = Connect();
    TestClient& third = Connect();
    EXPECT_TRUE(IsServed(first));
    EXPECT_TRUE(IsServed(second));
    EXPECT_FALSE(IsServed(third));
    EXPECT_TRUE(IsServed(Connect(Server->BattlePort())));

    // The server hears of the close a moment later, and turns newcomers away until then. A share that never comes back
    // fails in a few tries rather than making links until the loop gives up.
    first.Link.Close();
    bool isServed = false;
    for (int32_t tries = 0; tries < 20 && !isServed; ++tries) {
        isServed = IsServed(Connect());
    }
    EXPECT_TRUE(isServed);
}

} // namespace
