#include <cstring>
#include <filesystem>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "battle/commands/BattleCommander.h"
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

NetPayload FrameOf(int32_t cmd, std::span<const uint8_t> payload, int32_t seq, bool isRequest = true) {
    Quarn::ByteStream frame;
    Quarn::NetClient::WriteFrame(frame, cmd, payload, isRequest, seq);
    return frame.ToArray();
}

/// Frames one after the other, as one write.
NetPayload FramesOf(int32_t count, const std::function<NetPayload(int32_t index)>& frameAt) {
    NetPayload frames;
    for (int32_t index = 0; index < count; ++index) {
        const NetPayload frame = frameAt(index);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    return frames;
}

NetPayload LoginOf(const std::string& name) {
    return Quarn::DataSerializer::Serialize(UserProto::Login{.Username = name, .Password = "secret"}).ToArray();
}

/// A command that a room takes from the seat of player 0.
NetPayload CommandOfSeat0() {
    Quarn::ByteStream command;
    Battle::BattleCommander::WriteCommand(Battle::PlayerActorShopBuyCommand(0, 3), command);
    return command.ToArray();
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

    /// Answers the frames that have arrived, without waiting for more.
    static int32_t CountArrivedFrames(const RawSocket& socket) {
        int32_t frames = 0;
        for (; socket.IsReadable(); ++frames) {
            const NetPayload length = socket.Receive(sizeof(int32_t));
            if (length.size() < sizeof(int32_t)) {
                break;
            }
            socket.Receive(static_cast<size_t>(Quarn::ByteStream(length).Read<int32_t>()));
        }
        return frames;
    }
};

TEST_F(LinkLimit, AStrangerMustLogInOrJoinInTimeAndWhoeverHasMayStayAsLongAsTheHeartbeatGoesOn) {
    TestClient& stranger = Connect();
    TestClient& onlooker = Connect(Server->BattlePort());
    TestClient& player = LoggedIn("Ann");
    TestClient& replaced = LoggedIn("Bo");
    LogOut(replaced, "Bo");
    TestClient& seated = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(seated, ECmd::Join, std::stoll(Ask(seated, ECmd::Create, uint8_t{1}).Message)).StateCode, Success);
    seated.Link.Send(CommandId(ECmd::Command), CommandOfSeat0());
    TestClient& idle = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(idle, ECmd::Join, std::stoll(Ask(idle, ECmd::Create, uint8_t{1}).Message)).StateCode, Success);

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
    EXPECT_FALSE(IsServed(idle)) << "a room that anyone made and nobody plays in ends after its patience";
}

TEST_F(LinkLimit, OnlyALoggedInLinkMaySendMoreThanTheLargestLoginAndNoMoreThanTheGamesLargestReport) {
    // The longest error report that the game sends, in characters of three bytes each.
    std::string longest;
    for (size_t count = 0; count < FeedbackProto::RecordException::MAX_LENGTH; ++count) {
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

    // A seat keeps the stranger's bound, which is the battle port's only one.
    const NetPayload tooLarge(SessionServer::MAX_STRANGER_BODY_SIZE, 0);
    TestClient& onlooker = Connect(Server->BattlePort());
    onlooker.Link.Send(CommandId(ECmd::Command), tooLarge);
    EXPECT_FALSE(IsServed(onlooker));
    TestClient& seated = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(seated, ECmd::Join, std::stoll(Ask(seated, ECmd::Create, uint8_t{2}).Message)).StateCode, Success);
    seated.Link.Send(CommandId(ECmd::Command), tooLarge);
    EXPECT_FALSE(IsServed(seated));
}

TEST_F(LinkLimit, AStrangersPushesAndHeartbeatsAreDroppedWhereTheyArriveAndItsLoginIsStillAnswered) {
    // Far less than the flood would take on the queue.
    Settings.MaxUnhandledBytes = 64 << 10;
    Restart();
    HostLink stranger(Server->Port(), 1);
    stranger.Socket.Send(FramesOf(50'000, [](int32_t index) {
        const std::vector<uint8_t> payload(index % 64, 0);
        return index % 2 == 0 ? FrameOf(UNKNOWN_COMMAND, payload, 0, false) : FrameOf(1, {}, index, true);
    }));
    const std::optional<NetResultData<>> login = Ask(stranger, CommandId<UserProto::Login>(), LoginOf("Ann"));
    ASSERT_TRUE(login.has_value()) << "the server closed the link";
    EXPECT_EQ(login->StateCode, Success);
}

TEST_F(LinkLimit, APlayerThatSendsFarFasterThanItIsServedIsClosedAndTheLogSaysSo) {
    Settings.MaxUnhandledBytes = 64 << 10;
    Restart();
    const LogCapture log;
    HostLink flood(Server->Port(), 1);
    ASSERT_EQ(Ask(flood, CommandId<UserProto::Login>(), LoginOf("Ann")).value().StateCode, Success);
    // Every request is answered with a refusal, and none is handled while the test sends, since the test runs the
    // server.
    constexpr int32_t REQUESTS = 50'000;
    try {
        flood.Socket.Send(FramesOf(REQUESTS, [](int32_t index) { return FrameOf(UNKNOWN_COMMAND, {}, index + 1); }));
    } catch (const std::system_error&) {
        // The server closed first.
    }
    int32_t answered = 0;
    while (answered < REQUESTS && NextFrame(flood.Socket)) {
        ++answered;
    }
    EXPECT_LT(answered, REQUESTS);
    EXPECT_TRUE(log.Contains("closed: receive overflow"));
}

TEST_F(LinkLimit, TheLinksTakeTurnsSoThatANewcomerWaitsBehindAFewMessagesOfAFlood) {
    HostLink flood(Server->Port(), 1);
    ASSERT_EQ(Ask(flood, CommandId<UserProto::Login>(), LoginOf("Ann")).value().StateCode, Success);
    TestClient& newcomer = Connect();
    ASSERT_TRUE(IsServed(newcomer));
    int32_t turns = 0;
    Loop.Step = [&, step = Loop.Step] {
        ++turns;
        step();
    };

    constexpr int32_t REQUESTS = 10'000;
    flood.Socket.Send(FramesOf(REQUESTS, [](int32_t index) { return FrameOf(UNKNOWN_COMMAND, {}, index + 1); }));
    const Outcome<NetPayload> reply(newcomer.Link.Request(UNKNOWN_COMMAND, {}));
    int32_t answered = 0;
    std::optional<int32_t> answeredBeforeTheNewcomer;
    Loop.RunUntil([&] {
        answered += CountArrivedFrames(flood.Socket);
        if (reply.IsDone() && !answeredBeforeTheNewcomer) {
            answeredBeforeTheNewcomer = answered;
        }
        return answered == REQUESTS && reply.IsDone();
    });
    EXPECT_LT(answeredBeforeTheNewcomer.value(), REQUESTS / 2);
    // A few messages a turn, as many as the other links may send.
    constexpr int32_t FEW = 4;
    EXPECT_GE(turns, REQUESTS / FEW) << "a turn served more than a few messages of one link";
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

    // Sixteen frames reach the budget, so the largest are given up until an eighth of it is free, and then the rest
    // are read and fit.
    const auto links = [&] { return Server->Ledger().LinksOf(address, PortKind::Game); };
    Loop.RunUntil([&] {
        return links() < STRANGERS && !Server->Ledger().IsHoldingBack() &&
               Server->Ledger().BytesOf(address) >= static_cast<size_t>(links()) * BODY;
    });
    EXPECT_LT(Server->Ledger().HeldBytes(), BUDGET);
    EXPECT_GE(links(), STRANGERS - 6) << "no more are given up than the budget needs";
    EXPECT_TRUE(IsServed(player));
}

TEST_F(LinkLimit,
       ANewcomerOnEitherPortWhoFindsTheDescriptorsTakenClosesWhatHasSentNothingThenAnIdleSeatThenTheOldestStranger) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Links past the seventh would take descriptors of the reserve.
    Settings.DescriptorReserve = static_cast<int64_t>(limit.rlim_cur) - 7;
    Restart();
    std::deque<HostLink> links;
    const auto open = [&](int32_t port, int32_t host) -> HostLink& { return links.emplace_back(port, host); };
    const auto served = [&](int32_t port, int32_t host) -> HostLink& {
        HostLink& link = open(port, host);
        EXPECT_TRUE(IsServed(link));
        return link;
    };
    // Each link on the game port is let in before the next, which a link that is served shows.
    TestClient& player = LoggedIn("Ed");
    HostLink& silent = open(Server->Port(), 3);
    HostLink& stranger = served(Server->Port(), 4);
    HostLink& laterSilent = open(Server->Port(), 5);
    HostLink& laterStranger = served(Server->Port(), 2);
    TestClient& seat = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(seat, ECmd::Join, std::stoll(Ask(seat, ECmd::Create, uint8_t{2}).Message)).StateCode, Success);
    TestClient& playing = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(playing, ECmd::Join, std::stoll(Ask(playing, ECmd::Create, uint8_t{1}).Message)).StateCode, Success);
    playing.Link.Send(CommandId(ECmd::Command), CommandOfSeat0());
    EXPECT_TRUE(IsServed(playing));
    // Until then a silent link may be a newcomer whose login is on its way.
    Pass(PeerLedger::SILENCE_TO_CLOSE);

    served(Server->BattlePort(), 6);
    EXPECT_FALSE(IsServed(silent));
    served(Server->BattlePort(), 7);
    EXPECT_FALSE(IsServed(laterSilent));
    served(Server->Port(), 8);
    EXPECT_FALSE(IsServed(seat)) << "a seat of a room made without a login that has sent no command";
    served(Server->Port(), 9);
    EXPECT_FALSE(IsServed(stranger));
    // Every address now holds one link that may be closed, as the newcomer's does.
    EXPECT_FALSE(IsServed(open(Server->Port(), 2)));
    EXPECT_TRUE(IsServed(laterStranger));
    EXPECT_TRUE(IsServed(player));
    EXPECT_TRUE(IsServed(playing)) << "a seat that has given a command plays";
}

TEST(PeerLedger, ANewcomerTakesThePlaceOfWhatHasLongSentNothingThenOfAnIdleSeatThenOfAStrangerTheOldestFirst) {
    const auto ledger = PeerLedger::Create({.MaxLinksPerAddress = 8});
    std::vector<std::shared_ptr<LinkCosts>> links;
    const auto open = [&](const std::string& address, PortKind port, Standing standing) -> LinkCosts& {
        LinkCosts& link = *links.emplace_back(ledger->Open(address, port));
        link.SetStanding(standing);
        return link;
    };
    open("1", PortKind::Game, Standing::Player);
    open("2", PortKind::Game, Standing::Answering);
    // Its one request waits for the loop, which will answer it.
    open("3", PortKind::Game, Standing::Stranger).Set(Quarn::ByteMeter::Part::Queue, 100);
    LinkCosts& seat = open("4", PortKind::Battle, Standing::IdleSeat);
    LinkCosts& stranger = open("5", PortKind::Game, Standing::Stranger);
    LinkCosts& heard = open("6", PortKind::Battle, Standing::Silent);
    heard.NoteArrival();
    LinkCosts& silent = open("7", PortKind::Battle, Standing::Silent);
    LinkCosts& laterSilent = open("8", PortKind::Game, Standing::Silent);

    // A newcomer that has only just come may have its login on the way: it goes last while it is new.
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("9"), &seat);
    ledger->Tick(PeerLedger::SILENCE_TO_CLOSE);
    // As the server does, each is closed once chosen.
    for (LinkCosts* expected : {&silent, &laterSilent, &seat, &stranger, &heard}) {
        EXPECT_EQ(ledger->ChooseToMakeRoomFor("9"), expected) << expected->Address;
        ledger->Close(*expected);
    }
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("9"), nullptr)
        << "never a player, nor a link whose login is answered or waits to be";
}

TEST(PeerLedger, ANewcomerTakesThePlaceOnlyOfAnAddressThatHoldsMoreThanItsOwnAddressDoes) {
    const auto ledger = PeerLedger::Create({.MaxLinksPerAddress = 8});
    std::vector<std::shared_ptr<LinkCosts>> links;
    const auto open = [&](const std::string& address, Standing standing) -> LinkCosts& {
        LinkCosts& link = *links.emplace_back(ledger->Open(address, PortKind::Game));
        link.SetStanding(standing);
        return link;
    };
    LinkCosts& first = open("1", Standing::Silent);
    // A player is no place to take, and holds none of its address's share.
    open("1", Standing::Player);
    LinkCosts& second = open("2", Standing::Stranger);
    ledger->Tick(PeerLedger::SILENCE_TO_CLOSE);
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("3"), &first);
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("1"), nullptr) << "every address holds one";
    open("2", Standing::Stranger);
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("1"), &second);
    EXPECT_EQ(ledger->ChooseToMakeRoomFor("2"), nullptr);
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

TEST_F(LinkLimit, ANewcomerFromAnAddressThatHoldsItsShareTakesNobodysPlaceAtTheDescriptorLimit) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    Settings.MaxLinksPerAddress = 2;
    // Links past the third would take descriptors of the reserve.
    Settings.DescriptorReserve = static_cast<int64_t>(limit.rlim_cur) - 3;
    Restart();
    LoggedIn("Ann");
    LoggedIn("Bo");
    HostLink silent(Server->Port(), 2);
    Loop.RunUntil([&] { return Server->Ledger().LinksOf("127.0.0.2", PortKind::Game) == 1; });

    // It would be turned away once let in, so the link whose place it took would be lost for nothing.
    EXPECT_FALSE(IsServed(Connect()));
    EXPECT_TRUE(IsServed(silent));
}

} // namespace
