/*
 * Takes battles from matchmaking to the end of their rooms, and then the limits on what links and
 * rooms may cost the server. Players log in on the game port and are paired there, and each gets a
 * ticket to join on the battle port. Once all seats are taken the room starts and sends a numbered
 * frame of commands to every seat at each interval. Time stands still unless a test passes it, so
 * frame numbers are exact, and Synchronize makes sure that the server has handled what a client
 * sent. DeafPeer and the MemoryBudget tests hold bytes on purpose to show who is given up first.
 */
#include <algorithm>
#include <cerrno>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "battle/commands/BattleCommander.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/FrameMessage.h"
#include "server/MemoryBudget.h"
#include "server/PeerLedger.h"
#include "server/Refusal.h"
#include "server/rooms/RoomDirectory.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game;
using namespace Testing;
using namespace std::chrono_literals;
using enum ENetStateCode;
using ECmd = BattleServerProto::ECmd;
using Texts = std::vector<std::string>;

// Serves as what a seat sends and, through ToHex, as what a frame should relay. The player index
// must be the sender's own seat, or the command is dropped.
NetPayload Buy(int32_t playerIndex, int32_t product) {
    Quarn::ByteStream stream;
    Battle::BattleCommander::WriteCommand(Battle::PlayerActorShopBuyCommand(playerIndex, product), stream);
    return stream.ToArray();
}

/// A battle link that reads nothing until asked, with so small a receive buffer that what the server sends it soon
/// piles up at the server.
class DeafPeer {
public:
    explicit DeafPeer(int32_t port) : mDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        constexpr int BUFFER_SIZE = 4 << 10;
        // Set before connecting, because TCP settles the scale of its receive window during the
        // handshake.
        setsockopt(mDescriptor, SOL_SOCKET, SO_RCVBUF, &BUFFER_SIZE, sizeof(BUFFER_SIZE));
        const sockaddr_in server{.sin_family = AF_INET,
                                 .sin_port = htons(static_cast<uint16_t>(port)),
                                 .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(mDescriptor, reinterpret_cast<const sockaddr*>(&server), sizeof(server)), 0);
    }
    DeafPeer(const DeafPeer&) = delete;
    DeafPeer& operator=(const DeafPeer&) = delete;
    ~DeafPeer() { close(mDescriptor); }

    // The caller keeps the count: the numbers must run on from 0 without a gap, since the server
    // closes a link whose request is out of turn.
    void Request(int32_t seq, ECmd cmd, const NetPayload& payload) const {
        Quarn::ByteStream frame;
        // The true marks the frame as a request.
        Quarn::NetClient::WriteFrame(frame, CommandId(cmd), payload, true, seq);
        ASSERT_EQ(send(mDescriptor, frame.Span().data(), frame.Span().size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(frame.Span().size()));
    }

    /// Sends what the system takes at once of the bytes, and answers how many that was; none once the server has
    /// closed, or while it reads nothing.
    size_t SendSome(std::span<const uint8_t> bytes) const {
        // MSG_NOSIGNAL turns a write to a closed link into an error instead of a SIGPIPE that
        // would end the test program.
        const ssize_t sent = send(mDescriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // The -1 of a failed send is raised to 0 before the cast, which would otherwise make a
        // huge size of it.
        return static_cast<size_t>(std::max<ssize_t>(sent, 0));
    }

    /// Reads what has come, and answers whether that was anything.
    bool HasHeard() const {
        std::vector<uint8_t> bytes(64 << 10);
        bool hasHeard = false;
        // Reads until nothing is left, so the kernel's buffer is empty afterwards and the server
        // can send on.
        for (;;) {
            const ssize_t size = recv(mDescriptor, bytes.data(), bytes.size(), MSG_DONTWAIT);
            if (size <= 0) {
                // Zero is an orderly end and any error but EAGAIN a broken link; EAGAIN only says
                // that nothing more has come yet.
                mIsClosed = size == 0 || errno != EAGAIN;
                return hasHeard;
            }
            hasHeard = true;
        }
    }

    /// Reads what has come, and answers whether the server has closed.
    bool HasBeenClosed() const {
        // This uses up what has come, so a later HasHeard tells only of newer bytes.
        HasHeard();
        return mIsClosed;
    }

private:
    int mDescriptor;
    // Mutable because HasHeard, which is const to its callers, notes the close when it comes
    // across it.
    mutable bool mIsClosed = false;
};

// The payload of a Join for links that write their own frames; a TestClient encodes the id itself.
NetPayload RoomIdOf(int64_t ticket) {
    Quarn::ByteStream stream;
    stream.Push<BattleServerProto::RoomId>(ticket);
    return stream.ToArray();
}

class Match : public ServerFixture {
protected:
    // Always asks for the mode with id 2, which the start message must name again as its Sid.
    static ENetStateCode AskForMatch(TestClient& client, std::vector<uint32_t> runes = {}) {
        return client.Ask(BattleProto::CSMatch{false, {2, std::move(runes)}}).StateCode;
    }

    template <class Record>
    static Record Next(TestClient& client) {
        // Takes pushes strictly in turn: a push of another kind in between fails the check instead
        // of being skipped.
        const TestClient::Push push = client.NextPush();
        EXPECT_EQ(push.Cmd, CommandId<Record>());
        return Decoded<Record>(push.Payload);
    }

    // Answers the tickets by seat: Ann asks first and so has seat 0 and tickets[0], and Bob has
    // seat 1.
    std::vector<int64_t> MatchTwo() {
        const std::vector players = {&LoggedIn("Ann"), &LoggedIn("Bob")};
        std::vector<int64_t> tickets;
        for (TestClient* player : players) {
            AskForMatch(*player);
        }
        // A loop of its own, since the first to ask hears nothing until the second has asked as
        // well.
        for (TestClient* player : players) {
            Next<BattleProto::SCStart>(*player);
            tickets.push_back(Next<BattleProto::SCBattleServer>(*player).BattleServer.Id);
        }
        return tickets;
    }

    template <class T>
    NetResultData<> Ask(TestClient& client, ECmd cmd, T value) const {
        return Decoded<NetResultData<>>(Loop.Await(client.Link.Request(CommandId(cmd), value)));
    }

    // Each call opens a new link, which stays connected even if the join is refused.
    TestClient& Join(int64_t ticket, ENetStateCode expected = Success) {
        TestClient& client = Connect(Server->BattlePort());
        EXPECT_EQ(Ask(client, ECmd::Join, ticket).StateCode, expected);
        return client;
    }

    static void Command(TestClient& client, const NetPayload& bytes) {
        client.Link.Send(CommandId(ECmd::Command), bytes);
        // Waits until the server has handled the command. Without it, commands that two clients
        // send one after the other could arrive in either order.
        client.Synchronize();
    }

    // Moves the clock in one step, so a count of 3 makes three frames due at once.
    void PassFrames(int count) { Pass(count * Room::FRAME_INTERVAL); }

    /// "start", "exit:" and the reason, or a frame's number and its commands.
    static Texts TakeNews(TestClient& client) {
        // Whatever the server sent before this point has arrived once this returns.
        client.Synchronize();
        Texts news;
        // The exchange leaves the client's list empty, so the next call answers only what is
        // newer.
        for (const TestClient::Push& push : std::exchange(client.Pushes, {})) {
            if (push.Cmd == CommandId(ECmd::Start)) {
                news.emplace_back("start");
            } else if (push.Cmd == CommandId(ECmd::Exit)) {
                news.push_back("exit:" + std::string(push.Payload.begin(), push.Payload.end()));
            } else {
                const FrameMessage message = FrameMessage::Read(push.Payload);
                news.push_back(fmt::format("{}:{}", message.Frame, ToHex(message.Commands)));
            }
        }
        return news;
    }
};

TEST_F(Match, PairsTwoWaitingPlayersWhoMayEachReportTheEndOnce) {
    TestClient& canceled = LoggedIn("Cy");
    // Canceling without having asked is no error, nor is it below after having asked.
    EXPECT_TRUE(canceled.Ask(BattleProto::CSMatch{true}).IsSuccess());
    EXPECT_EQ(AskForMatch(canceled), Success);
    EXPECT_TRUE(canceled.Ask(BattleProto::CSMatch{true}).IsSuccess());
    // The request names a rune that is not to be had, so it is refused and leaves nobody waiting;
    // that keeps this player out of the pairing below.
    EXPECT_EQ(AskForMatch(canceled, {1202}), NotFound);
    // This Ann is replaced when the account logs in again below. Were her request to outlive that,
    // the new Ann could be paired with it.
    EXPECT_EQ(AskForMatch(LoggedIn("Ann")), Success);

    const std::vector players = {&LoggedIn("Ann"), &LoggedIn("Bob")};
    EXPECT_EQ(AskForMatch(*players[0]), Success);
    // Asking again replaces the earlier request, so the start message shows the rune 1201 and not
    // an empty list.
    EXPECT_EQ(AskForMatch(*players[0], {1201}), Success) << "nobody is matched with themselves";
    EXPECT_EQ(AskForMatch(*players[1]), Success);

    std::vector<int32_t> seeds;
    std::vector<int64_t> tickets;
    // Seats follow the order of asking: whoever waited longer is seat 0.
    for (const int32_t seat : {0, 1}) {
        const auto start = Next<BattleProto::SCStart>(*players[seat]);
        EXPECT_EQ(start.Sid, 2U);
        EXPECT_EQ(start.SelfPlayerIndex, seat);
        ASSERT_EQ(start.Players.size(), 2U);
        EXPECT_EQ(start.Players[seat].Name, players[seat]->Player.Name);
        EXPECT_EQ(start.Players[seat].Team, seat);
        EXPECT_EQ(start.Players[0].Items, std::vector<uint32_t>{1201});
        seeds.push_back(start.Seed);

        const auto place = Next<BattleProto::SCBattleServer>(*players[seat]).BattleServer;
        EXPECT_EQ(place.Host, "127.0.0.1");
        EXPECT_EQ(place.Port, Server->BattlePort());
        tickets.push_back(place.Id);

        EXPECT_EQ(players[seat]->Ask(BattleProto::CSOver{2, seat}).StateCode, Success);
        // Reports are counted by player, so the first player's does not use up the second's.
        EXPECT_EQ(players[seat]->Ask(BattleProto::CSOver{2, seat}).StateCode, AlreadyGet);
    }
    // Both get one seed, whereas each ticket stands for a seat and must tell them apart.
    EXPECT_EQ(seeds[0], seeds[1]);
    EXPECT_NE(tickets[0], tickets[1]);
    EXPECT_TRUE(canceled.Pushes.empty());
}

TEST_F(Match, StartsWhenAllHaveJoinedAndRelaysOnlySoundCommandsInOneOrder) {
    const std::vector tickets = MatchTwo();
    // A ticket that is off by a single bit opens nothing.
    Join(tickets[0] ^ 1, NotFound);
    TestClient& bob = Join(tickets[1]);
    EXPECT_EQ(Ask(bob, ECmd::Join, tickets[0]).StateCode, AlreadyExists);
    // Sent before the room has started, so it is dropped and not saved up: product 9 is in no
    // frame below.
    Command(bob, Buy(1, 9));
    // Frames do not count while a seat is empty, so the first one after the start is still number
    // 1.
    PassFrames(5);
    EXPECT_EQ(TakeNews(bob), Texts{});

    TestClient& ann = Join(tickets[0]);
    PassFrames(1);
    Command(bob, Buy(1, 2));
    NetPayload overlong = Buy(0, 3);
    overlong.push_back(0);
    NetPayload cut = Buy(0, 3);
    cut.pop_back();
    // Among the bad ones is a sound command that Ann sends in Bob's name: the index must match the
    // seat. None of them closes her link, as the good command after them is relayed.
    for (const NetPayload& bad : {Buy(1, 3), overlong, cut, NetPayload(), FromHex("7E 04 00 00 00")}) {
        Command(ann, bad);
    }
    Command(ann, Buy(0, 4));
    // One microsecond short, so frame 2 is not due yet. The next step brings the sum to exactly
    // two intervals and makes frames 2 and 3 due; a clock that dropped the remainder would be late
    // from here on.
    Pass(Room::FRAME_INTERVAL - 1us);
    Pass(Room::FRAME_INTERVAL + 1us);

    // Bob's command stands before Ann's because it was handled first, and both players see that
    // same order. Empty frames are sent too, as the beat of the game.
    const Texts expected = {"start", "1:", "2:" + ToHex(Buy(1, 2)) + " " + ToHex(Buy(0, 4)), "3:"};
    EXPECT_EQ(TakeNews(ann), expected);
    EXPECT_EQ(TakeNews(bob), expected);
}

TEST_F(Match, RunsOnWhenAPlayerDropsAndCatchesItUpWhenItRejoins) {
    const std::vector tickets = MatchTwo();
    TestClient& ann = Join(tickets[0]);
    TestClient& bob = Join(tickets[1]);
    Command(bob, Buy(1, 1));
    // Bob's command goes into frame 1, and frame 2 is empty. Ann's then goes into frame 3, and
    // frames 4 and 5 are empty.
    PassFrames(2);
    bob.Link.Close();
    Command(ann, Buy(0, 2));
    PassFrames(3);
    EXPECT_EQ(TakeNews(ann).back(), "5:");

    // Only frames with commands are sent again, then the latest one, to tell how far the game has
    // come, and "start" at the end. Frames 2 and 4 are left out because the numbers already imply
    // them.
    const Texts catchUp = {"1:" + ToHex(Buy(1, 1)), "3:" + ToHex(Buy(0, 2)), "5:", "start"};
    TestClient& returned = Join(tickets[1]);
    EXPECT_EQ(TakeNews(returned), catchUp);

    // This time the server has not noticed that the old link is dead.
    TestClient& replacement = Join(tickets[1]);
    EXPECT_EQ(TakeNews(replacement), catchUp);
    // The newer link takes the seat over, and the server closes the older one itself.
    Loop.RunUntil([&] { return !returned.Link.IsConnected(); });
    Command(replacement, Buy(1, 3));
    PassFrames(1);
    // The other player sees nothing of the drop and the return but the next frame.
    EXPECT_EQ(TakeNews(ann), Texts{"6:" + ToHex(Buy(1, 3))});
}

TEST_F(Match, ACreatedRoomSeatsItsPlayersInOrderUnderOneId) {
    TestClient& host = Connect(Server->BattlePort());
    // A room needs at least one seat.
    EXPECT_EQ(Ask(host, ECmd::Create, uint8_t{0}).StateCode, CountError);
    const int64_t id = std::stoll(Ask(host, ECmd::Create, uint8_t{2}).Message);
    EXPECT_EQ(Ask(host, ECmd::Join, id).StateCode, Success);
    // The same id admits the next player, unlike a matched room, where each seat has a ticket of
    // its own.
    TestClient& guest = Join(id);
    Join(id, TeamMemberMaximized);

    // The guest came second and has seat 1, so the command for index 0 is dropped and only the
    // other is in frame 1.
    Command(guest, Buy(0, 1));
    Command(guest, Buy(1, 1));
    PassFrames(1);
    EXPECT_EQ(TakeNews(host), (Texts{"start", "1:" + ToHex(Buy(1, 1))}));
}

TEST_F(Match, ARoomThatNobodyPlaysInIsFreedAfterAWhile) {
    const std::vector tickets = MatchTwo();
    TestClient& ann = Join(tickets[0]);
    // One microsecond before the end of its patience the room still stands, and the link in it
    // answers. The last microsecond frees the room, closes that link and voids the other ticket.
    Pass(Room::PATIENCE - 1us);
    ann.Synchronize();
    Pass(1us);
    Loop.RunUntil([&] { return !ann.Link.IsConnected(); });
    Join(tickets[1], NotFound);

    TestClient& host = Connect(Server->BattlePort());
    // With a single seat the room starts as soon as one player joins.
    const int64_t id = std::stoll(Ask(host, ECmd::Create, uint8_t{1}).Message);
    TestClient& player = Join(id);
    Pass(Room::PATIENCE);
    // AlreadyExists tells that the link still has its seat: had the room been freed, the id would
    // be unknown.
    EXPECT_EQ(Ask(player, ECmd::Join, id).StateCode, AlreadyExists) << "a room with a player is kept";

    // A broken frame makes the server close first, so it is sure to know that the room is empty.
    player.Link.Sock()->Send(FromHex("00 00 00 00"));
    Loop.RunUntil([&] { return !player.Link.IsConnected(); });
    // Patience is counted anew from when the room became empty, so a full span must pass.
    Pass(Room::PATIENCE);
    Join(id, NotFound);
}

TEST_F(Match, ARoomPastItsCapSaysWhyRelaysNothingMoreAndIsFreed) {
    Settings.MaxRoomHistoryBytes = 1024;
    Restart();
    TestClient& player = Connect(Server->BattlePort());
    const int64_t id = std::stoll(Ask(player, ECmd::Create, uint8_t{1}).Message);
    EXPECT_EQ(Ask(player, ECmd::Join, id).StateCode, Success);
    PassFrames(1);

    // As fast as a seat may: each frame is kept for whoever rejoins.
    Texts news;
    const std::string farewell = "exit:" + std::string(Room::TOO_LONG);
    // The bound of 10 frames only keeps the test from running on if the room should never end.
    // Since news is taken afresh each time round, it holds just what the last frame brought.
    for (int frames = 0; frames < 10 && (news.empty() || news.back() != farewell); ++frames) {
        for (int32_t i = 0; i < Room::MAX_COMMANDS_PER_SEAT_AND_FRAME; ++i) {
            player.Link.Send(CommandId(ECmd::Command), Buy(0, i));
        }
        // Once for the whole batch, so all of its commands are handled before the frame falls due.
        player.Synchronize();
        PassFrames(1);
        news = TakeNews(player);
    }
    ASSERT_EQ(news, Texts{farewell}) << "the frame past the cap is not announced";

    Command(player, Buy(0, 1));
    PassFrames(3);
    EXPECT_EQ(TakeNews(player), Texts{}) << "the clock has stopped, and the link waits for the farewell";
    // For newcomers the room is gone at once, even while its last player still has the time to
    // read why.
    Join(id, NotFound);
    // The link is kept open for this long after the farewell and is then closed by the server.
    Pass(Room::FAREWELL);
    Loop.RunUntil([&] { return !player.Link.IsConnected(); });
}

/// The budget is far below the room's own cap, and the duel keeps far less than the greedy room.
TEST_F(Match, PastTheServersBudgetTheRoomThatKeepsMostEndsFirstAndAMatchPlaysOn) {
    // A total of 32 KiB for the whole server; the cap of a single room stays at its default.
    Settings.MaxQueuedBytes = 32 << 10;
    Restart();
    const std::vector tickets = MatchTwo();
    TestClient& ann = Join(tickets[0]);
    TestClient& bob = Join(tickets[1]);
    TestClient& greedy = Connect(Server->BattlePort());
    const int64_t id = std::stoll(Ask(greedy, ECmd::Create, uint8_t{1}).Message);
    EXPECT_EQ(Ask(greedy, ECmd::Join, id).StateCode, Success);
    PassFrames(1);

    const std::string farewell = "exit:" + std::string(Room::TOO_LONG);
    Texts news;
    for (int32_t frame = 0; frame < 1000 && (news.empty() || news.back() != farewell); ++frame) {
        for (int32_t i = 0; i < Room::MAX_COMMANDS_PER_SEAT_AND_FRAME; ++i) {
            greedy.Link.Send(CommandId(ECmd::Command), Buy(0, i));
        }
        // The duel adds one command a frame against the greedy room's full allowance, so it always
        // keeps less.
        Command(ann, Buy(0, frame));
        PassFrames(1);
        news = TakeNews(greedy);
    }
    ASSERT_FALSE(news.empty());
    // The same farewell as for a room that passes its own cap.
    EXPECT_EQ(news.back(), farewell);

    // Clears the frames that piled up for Bob, so that exactly one is left to look at.
    TakeNews(bob);
    Command(ann, Buy(0, 1));
    PassFrames(1);
    news = TakeNews(bob);
    ASSERT_EQ(news.size(), 1U);
    // Only the end is compared, since the frame's number depends on how long the greedy room
    // lasted.
    EXPECT_TRUE(news[0].ends_with(":" + ToHex(Buy(0, 1)))) << news[0];
}

// Frames written back to back, with numbers that follow each other from firstSeq. With 1 and 50
// they are 1 to 50, so the next batch must start at 51.
NetPayload Requests(int32_t firstSeq, int32_t count, ECmd cmd, const NetPayload& payload) {
    NetPayload bytes;
    for (int32_t seq = firstSeq; seq < firstSeq + count; ++seq) {
        Quarn::ByteStream frame;
        Quarn::NetClient::WriteFrame(frame, CommandId(cmd), payload, true, seq);
        bytes.insert(bytes.end(), frame.Span().begin(), frame.Span().end());
    }
    return bytes;
}

/// The budget is far below each link's own bounds, so that only the budget can close the link that reaches it: with
/// what its peer leaves unread, or with what its peer sends faster than it is handled.
class PastTheBudget : public Match {
protected:
    static constexpr size_t BUDGET = 64 << 10;

    // Ann takes one seat here and the other ticket is left for the test's own peer, whose join
    // starts the duel. Log is a member and is set up before this body runs, so it captures from
    // the restart on.
    PastTheBudget() {
        Settings.MaxQueuedBytes = BUDGET;
        Restart();
        const std::vector tickets = MatchTwo();
        Ann = &Join(tickets[0]);
        Ticket = tickets[1];
    }

    /// Each link that the budget closes is given up at once: nothing of it is kept through a linger.
    void ExpectTheLinkClosedAndAllItHeldFreed(const DeafPeer& peer) {
        // One link and no room: neither Ann nor the duel may have been given up along with it.
        ASSERT_TRUE(Log.Contains("closed 1 links and ended 0 rooms")) << testing::PrintToString(Log.Lines());
        // Below 8 KiB: nearly everything counted before belonged to the link that was closed.
        EXPECT_LT(Server->Ledger().HeldBytes(), BUDGET / 8);
        Loop.RunUntil([&] { return peer.HasBeenClosed(); });
        PassFrames(1);
        // Frame 1 is the first to pass, so a test must not move the clock before it calls this.
        EXPECT_EQ(TakeNews(*Ann), (Texts{"start", "1:"})) << "the duel runs on without the other seat";
    }

    TestClient* Ann = nullptr;
    int64_t Ticket = 0;
    const LogCapture Log;
};

TEST_F(PastTheBudget, TheLinkWhosePeerLeavesMostUnreadIsGivenUpAtOnce) {
    const DeafPeer deaf(Server->BattlePort());
    deaf.Request(0, ECmd::Join, RoomIdOf(Ticket));
    // Waits for the answer to the join, so that the peer has its seat. From here on it reads
    // nothing, and each further join on the same link is refused.
    Loop.RunUntil([&] { return deaf.HasHeard(); });
    // Each is refused, and the refusals pile up unread, until the budget or the link's own bound closes the link. A
    // batch goes only once the last has been handled, so that what waits to be handled stays far below the budget and
    // only what is left unread can reach it.
    const auto isQueued = [&] {
        return std::ranges::any_of(Server->Ledger().Links(), [](const LinkCosts* link) {
            return link->HeldBy(Quarn::ByteMeter::Part::Queue) > 0;
        });
    };
    constexpr int32_t BATCH = 50;
    for (int32_t seq = 1; !Log.Contains("closed"); seq += BATCH) {
        const NetPayload batch = Requests(seq, BATCH, ECmd::Join, RoomIdOf(Ticket));
        // A batch that was taken only in part would end within a frame, and the next batch would
        // then be read as the rest of it.
        ASSERT_EQ(deaf.SendSome(batch), batch.size());
        // First wait until the batch shows up in the queue, then until it is gone. With the second
        // wait alone, an empty queue could mean that the batch had not arrived yet.
        Loop.RunUntil([&] { return isQueued() || Log.Contains("closed"); });
        Loop.RunUntil([&] { return !isQueued(); });
    }
    ExpectTheLinkClosedAndAllItHeldFreed(deaf);
}

TEST_F(PastTheBudget, TheLinkWhosePeerSendsMostFasterThanItIsHandledIsGivenUpAtOnce) {
    const DeafPeer flood(Server->BattlePort());
    flood.Request(0, ECmd::Join, RoomIdOf(Ticket));
    Loop.RunUntil([&] { return flood.HasHeard(); });
    // Far more than the link's own bound, all at once, while the server handles nothing: the link reads until what
    // it holds reaches the budget, or until its own bound closes it.
    const NetPayload requests = Requests(1, 500'000, ECmd::Join, RoomIdOf(Ticket));
    // Makes sure that there is enough to pass the link's own bound as well, so that reaching the
    // budget first says something.
    ASSERT_GT(requests.size(), 2 * Settings.MaxUnhandledBytes);
    // Runs the network without updating the server, so bytes are read in but no request is
    // handled.
    const NetLoop withoutTheServer;
    size_t sent = 0;
    withoutTheServer.RunUntil([&] {
        // The system takes a part at a time, so each round goes on from where the last one ended.
        sent += flood.SendSome(std::span(requests).subspan(sent));
        return Server->Ledger().IsOverBudget() || sent == requests.size();
    });
    ASSERT_TRUE(Server->Ledger().IsOverBudget()) << "what waits to be handled counts";
    // The budget is enforced in the server's update. Time does not move on with it, so no frame
    // falls due.
    Server->Update(Now);
    ExpectTheLinkClosedAndAllItHeldFreed(flood);
}

TEST(MemoryBudget, WhatALinkThatHasClosedStillKeepsForItsPeerIsLetGoFirst) {
    constexpr size_t BUDGET = 64 << 10;
    const auto ledger = PeerLedger::Create({.MaxLinksPerAddress = 8, .MaxHeldBytes = BUDGET});
    const RoomDirectory rooms(ServerSettings{});
    MemoryBudget budget(ledger);
    const LogCapture log;
    const auto lingering = [&](size_t backlog) {
        std::shared_ptr<LinkCosts> link = ledger->Open("127.0.0.2", PortKind::Battle);
        link->Set(Quarn::ByteMeter::Part::Backlog, backlog);
        // The callback holds a plain pointer, because a shared one stored inside the link itself
        // would keep the link alive forever.
        link->LetGo = [link = link.get()] { link->Set(Quarn::ByteMeter::Part::Backlog, 0); };
        ledger->Close(*link);
        return link;
    };
    // A socket lets go by itself once it has delivered what it keeps, or its linger is over.
    const std::shared_ptr<LinkCosts> small = lingering(BUDGET / 4);
    // Together 16 + 64 = 80 KiB against a budget of 64. Letting the large one go leaves 16, so the
    // small one may stay.
    const std::shared_ptr<LinkCosts> large = lingering(BUDGET);
    ASSERT_TRUE(ledger->IsOverBudget()) << "what a closed link keeps counts";
    budget.Keep({}, rooms, {});
    EXPECT_EQ(large->Held(), 0U) << "the largest let go";
    EXPECT_EQ(small->Held(), BUDGET / 4) << "and no more than the budget needs";
    EXPECT_FALSE(ledger->IsOverBudget());
    EXPECT_FALSE(log.Contains("budget")) << "no link or room that is still used was given up";
}

TEST(MemoryBudget, PastTheBudgetOrWhileReadersWaitItGivesUpTheLargestUntilAnEighthIsFree) {
    constexpr size_t BUDGET = 64 << 10;
    constexpr size_t EACH = 10 << 10;
    const auto ledger = PeerLedger::Create({.MaxLinksPerAddress = 16, .MaxHeldBytes = BUDGET});
    const RoomDirectory rooms(ServerSettings{});
    MemoryBudget budget(ledger);
    std::vector<std::shared_ptr<LinkCosts>> lingering;
    const auto linger = [&](size_t count) {
        for (size_t link = 0; link < count; ++link) {
            const std::shared_ptr<LinkCosts>& costs = lingering.emplace_back(ledger->Open("127.0.0.2", PortKind::Game));
            costs->Set(Quarn::ByteMeter::Part::Backlog, EACH);
            // The plain pointer stays good when the vector grows, since only the shared pointers
            // move and not the links.
            costs->LetGo = [costs = costs.get()] { costs->Set(Quarn::ByteMeter::Part::Backlog, 0); };
            ledger->Close(*costs);
        }
    };
    const auto held = [&] {
        return static_cast<size_t>(
            std::ranges::count_if(lingering, [](const auto& costs) { return costs->Held() > 0; }));
    };

    // 70 KiB: one let go would do for the budget, but the readers then find room for a read at the most.
    linger(7);
    budget.Keep({}, rooms, {});
    // An eighth free means at most 56 KiB kept: 70 falls to 60, which is still too much, and then
    // to 50, which leaves five of the seven.
    EXPECT_EQ(held(), 5U);
    EXPECT_LE(ledger->HeldBytes(), BUDGET - BUDGET / 8);

    // 60 KiB, under the budget, while a reader waits for room.
    linger(1);
    bool isResumed = false;
    const std::shared_ptr<LinkCosts> reader = ledger->Open("127.0.0.3", PortKind::Game);
    // Fills the 4 KiB up to the budget exactly, so that the reader is refused and its callback is
    // kept for later.
    reader->Set(Quarn::ByteMeter::Part::Frame, BUDGET - ledger->HeldBytes());
    ASSERT_FALSE(reader->MayRead([&] { isResumed = true; }));
    // Takes those bytes back, so that the budget is not exceeded and only the waiting reader gives
    // a reason to let go.
    reader->Set(Quarn::ByteMeter::Part::Frame, 0);
    budget.Keep({}, rooms, {});
    // The sixth link brought the sum to 60 KiB, and letting one go makes it 50 again.
    EXPECT_EQ(held(), 5U) << "room for the reader";
    EXPECT_TRUE(isResumed);
}

TEST_F(Match, AnAddressMayKeepOnlySoManyRoomsOfItsOwnOpen) {
    Settings.MaxRoomsPerAddress = 2;
    Restart();
    TestClient& host = Connect(Server->BattlePort());
    // Two rooms are the allowance, so the third is refused even though the first two stand empty.
    for (const ENetStateCode expected : {Success, Success, FrequentOperations}) {
        EXPECT_EQ(Ask(host, ECmd::Create, uint8_t{2}).StateCode, expected);
    }
    // Succeeds although the same address has no room of its own left: a match does not count
    // against it.
    MatchTwo();
    Pass(Room::PATIENCE);
    // The host has joined no room meanwhile, so its link has been closed as a stranger's.
    TestClient& later = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(later, ECmd::Create, uint8_t{2}).StateCode, Success) << "the unplayed rooms are freed";
}

TEST(RoomDirectory, CountsTheRoomsOfEachAddressApartAndAMatchsAgainstNone) {
    RoomDirectory rooms(ServerSettings{.MaxRoomsPerAddress = 1});
    // Must not use up anybody's allowance, or one of the first rooms opened below would be
    // refused.
    rooms.OpenWithTickets(2);
    // A peer whose address cannot be read asks under "".
    for (const std::string address : {"10.0.0.1", "10.0.0.2", ""}) {
        // The second room under each address is refused while the next address still gets its
        // first, so the counts are kept apart; "" is counted like any other address.
        EXPECT_NO_THROW(rooms.OpenShared(1, address)) << address;
        EXPECT_THROW(rooms.OpenShared(1, address), Refusal) << address;
    }
}

TEST(RoomDirectory, CapsTheRoomsMadeWithoutALoginButNeverAMatch) {
    RoomDirectory rooms(ServerSettings{.MaxRoomsPerAddress = 1});
    rooms.OpenWithTickets(2);
    for (int64_t room = 0; room < RoomDirectory::MAX_CREATED_ROOMS; ++room) {
        // Each room has an address of its own, so the limit of one for an address never applies
        // and only the overall cap can refuse the next.
        ASSERT_NO_THROW(rooms.OpenShared(1, std::to_string(room)));
    }
    EXPECT_THROW(rooms.OpenShared(1, "past the cap"), Refusal);
    // Matches still open at the cap, with a ticket for each of the two players.
    EXPECT_EQ(rooms.OpenWithTickets(2).size(), 2U);
}

} // namespace
