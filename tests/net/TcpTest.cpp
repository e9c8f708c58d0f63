/*
 * Runs a TCP link and a TCP server over loopback and checks the bytes, closes and counts that come
 * out. In the link tests a bare socket is the peer: Connect pairs it with the link, the network
 * side counts what is read, and the loop's Update hands queued messages to the test. In the server
 * tests the loop updates the server, whose peers echo each payload. Tests wait by running the loop
 * until a condition holds.
 */
#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "serialization/net/ByteMeter.h"
#include "serialization/net/TcpNetServer.h"
#include "tests/net/RecordingLink.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetLoop.h"
#include "tests/support/RawSocket.h"

namespace {

using namespace Quarn;
using namespace Testing;

constexpr int32_t CONNECT_TIMEOUT = 60'000;

class CountingLink final : public RecordingLink<TcpNetClient> {
public:
    std::atomic<size_t> ReceivedBytes = 0;

    // Closes while ReceivedBytes and this class's Receive still exist; both are gone by the time
    // the base's destructor closes.
    ~CountingLink() override { Close(); }

private:
    void Receive(int32_t size) override {
        TcpNetClient::Receive(size);
        // Added only after the base has processed the bytes, so a test that sees the new sum also
        // finds the messages they completed in the queue.
        ReceivedBytes += size;
    }
};

class TcpLink : public testing::Test {
protected:
    // The connect can finish before Accept is called, because the system completes the handshake
    // for a listening socket by itself.
    RawSocket Connect() {
        EXPECT_TRUE(Loop.Await(Link.Connect("localhost", Listener.Port(), CONNECT_TIMEOUT)));
        Link.StartReceive();
        return Listener.Accept();
    }

    RawSocket Listener = RawSocket::Listen();
    CountingLink Link;
    NetLoop Loop{[this] { Link.Update(1); }};
};

TEST_F(TcpLink, ReadsFramesThatAreSplitAtAnyByte) {
    const RawSocket peer = Connect();
    // Two frames of 14 and 10 bytes. Each starts with the length of the rest, lowest byte first:
    // 0A is 10, for three header bytes, four of command and three of payload. The second has only
    // two header bytes, so both header sizes get split.
    const NetPayload frames = FromHex("0A 00 00 00 00 80 01 07 00 00 00 01 02 03 06 00 00 00 00 00 08 00 00 00");
    size_t sent = 0;
    const auto sendAlone = [&](std::span<const uint8_t> part) {
        peer.Send(part);
        sent += part.size();
        Loop.RunUntil([&] { return Link.ReceivedBytes == sent; });
    };
    const auto expectBoth = [&] {
        // The last bytes may arrive after the loop's last update, so one more hands over what is
        // still queued.
        Link.Update(1);
        EXPECT_EQ(std::exchange(Link.Messages, {}), (Texts{"7:01 02 03", "8:"}));
    };

    for (size_t split = 0; split < frames.size(); ++split) {
        sendAlone(std::span(frames).first(split));
        sendAlone(std::span(frames).subspan(split));
        expectBoth();
    }
    for (const uint8_t& byte : frames) {
        sendAlone({&byte, 1});
    }
    expectBoth();
}

TEST_F(TcpLink, SendsWhatTheSocketCannotTakeLaterAndEvenAfterAClose) {
    const RawSocket peer = Connect();
    std::vector<uint32_t> numbers(3 << 20);
    std::iota(numbers.begin(), numbers.end(), 0);
    const std::span payload(reinterpret_cast<const uint8_t*>(numbers.data()), numbers.size() * sizeof(uint32_t));
    Link.Send(7, payload);
    Link.Send(8, {});
    // The peer has read nothing yet, so the rest of both frames must outlive this close, and
    // without further updates from the loop.
    Link.Close();

    // The payload is 12 MiB, 0x00C00000. Six bytes of header and command make the length
    // 0x00C00006, sent as 06 00 C0 00.
    EXPECT_EQ(ToHex(peer.Receive(10)), "06 00 C0 00 00 00 07 00 00 00");
    EXPECT_TRUE(std::ranges::equal(peer.Receive(payload.size()), payload));
    // Asks for one byte more than the frame has; getting ten shows that the stream ends there.
    EXPECT_EQ(ToHex(peer.Receive(11)), "06 00 00 00 00 00 08 00 00 00");
}

TEST_F(TcpLink, TellsWhatThePeerHasLeftUnreadAndGivesItUpAtOnce) {
    const RawSocket peer = Connect();
    const auto socket = std::static_pointer_cast<TcpSocket>(Link.Sock());
    const NetPayload block(1 << 20, 0x5A);
    ByteStream frame;
    // Written only to learn a frame's size, 10 bytes plus 1,048,576. After three sends the total
    // is 3,145,758 bytes.
    NetClient::WriteFrame(frame, 7, block, false, 0);
    const auto fillPastTheSystem = [&] {
        size_t sent = 0;
        while (socket->BacklogBytes() == 0) {
            Link.Send(7, block);
            sent += frame.Span().size();
        }
        EXPECT_LE(socket->BacklogBytes(), sent);
        return sent;
    };

    const size_t sent = fillPastTheSystem();
    EXPECT_EQ(peer.Receive(sent).size(), sent);
    Loop.RunUntil([&] { return socket->BacklogBytes() == 0; });

    fillPastTheSystem();
    socket->GiveUp();
    EXPECT_EQ(socket->BacklogBytes(), 0U);
    Loop.RunUntil([&] { return !Link.Closes.empty(); });
    EXPECT_EQ(Link.Closes, Texts{NetSocket::SEND_OVERFLOW});
}

/// A meter whose gate the test holds: while it is shut, a socket that has something to read holds back.
class GatedMeter final : public ByteMeter {
public:
    std::atomic<bool> IsShut = false;
    std::atomic<int32_t> HeldBack = 0;

    bool MayRead(std::function<void()> resume) override {
        if (!IsShut) {
            return true;
        }
        const std::lock_guard lock(mMutex);
        mResume = std::move(resume);
        ++HeldBack;
        return false;
    }

    // Call this only after HeldBack has risen, which happens once mResume is stored. Before that
    // the function is empty, and calling it throws std::bad_function_call.
    void Open() {
        // Cleared before the callback runs: if the resumed read asks MayRead on this same thread,
        // it returns early and does not wait for the mutex held here.
        IsShut = false;
        const std::lock_guard lock(mMutex);
        std::exchange(mResume, nullptr)();
    }

private:
    std::mutex mMutex;
    std::function<void()> mResume;
};

TEST_F(TcpLink, CountsWhatItHoldsIntoItsMeterAndReadsNothingWhileTheMeterSaysNo) {
    using enum ByteMeter::Part;
    const auto meter = std::make_shared<GatedMeter>();
    ASSERT_TRUE(Loop.Await(Link.Connect("127.0.0.1", Listener.Port(), CONNECT_TIMEOUT)));
    const auto socket = std::static_pointer_cast<TcpSocket>(Link.Sock());
    socket->SetMeter(meter);
    Link.SetMeter(meter);
    Link.StartReceive();
    const RawSocket peer = Listener.Accept();
    const NetPayload message = FromHex("0A 00 00 00 00 80 01 07 00 00 00 01 02 03");
    // Without the link's updates, so that the message waits.
    const NetLoop quiet;

    peer.Send(message);
    quiet.RunUntil([&] { return Link.ReceivedBytes == message.size(); });
    EXPECT_GE(meter->HeldBy(Frame), Link.ReceiveBufferSize());
    EXPECT_GT(meter->HeldBy(Queue), 0U) << "the message waits for the owner";
    Link.Update(1);
    EXPECT_EQ(meter->HeldBy(Queue), 0U);

    meter->IsShut = true;
    peer.Send(message);
    quiet.RunUntil([&] { return meter->HeldBack > 0; });
    EXPECT_EQ(Link.ReceivedBytes, message.size()) << "nothing is read while the meter says no";
    meter->Open();
    quiet.RunUntil([&] { return Link.ReceivedBytes == 2 * message.size(); });

    // The peer reads nothing, so what the system does not take waits in the socket, and counts.
    const NetPayload block(1 << 20, 0x5A);
    while (socket->BacklogBytes() == 0) {
        Link.Send(7, block);
    }
    EXPECT_GE(meter->HeldBy(Backlog), socket->BacklogBytes());
    socket->GiveUp();
    EXPECT_EQ(meter->HeldBy(Backlog), 0U);
}

TEST_F(TcpLink, SurvivesWritingToAPeerThatHasGoneAndCountsTheFailuresInOneLine) {
    const LogCapture log;
    constexpr int SENDS = 100;
    ASSERT_TRUE(Loop.Await(Link.Connect("127.0.0.1", Listener.Port(), CONNECT_TIMEOUT)));
    // The peer's end is closed before the first send, and receiving starts only after the last, so
    // the link does not read the end of the stream before it writes.
    Listener.Accept().Close();
    for (int count = 0; count < SENDS; ++count) {
        Link.Send(7, {});
    }
    Link.StartReceive();
    Loop.RunUntil([&] { return !Link.Closes.empty() && !log.Lines().empty(); });
    EXPECT_EQ(Link.Sock(), nullptr);

    // The first write may still reach the peer's system, which answers it with a reset.
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1U) << lines.front();
    const std::string told = " writes failed, the first with: ";
    // In a line that begins "99 writes failed" the text is found at 2, and the two characters
    // before it give 99.
    const size_t count = lines.front().find(told);
    ASSERT_NE(count, std::string::npos) << lines.front();
    EXPECT_GE(std::stoi(lines.front().substr(0, count)), SENDS - 1);
    EXPECT_TRUE(lines.front().ends_with("Broken pipe") || lines.front().ends_with("Connection reset by peer"))
        << lines.front();
}

TEST_F(TcpLink, ARemoteCloseNeverHitsTheNextConnection) {
    Connect().Close();
    // Without a turn of the loop, so that the close is still waiting to be run when the link connects again.
    while (Link.IsConnected()) {
        std::this_thread::yield();
    }
    // This runs the loop, and with it the old close, while the new connection comes up. Just one
    // close may be noted, and the new connection must still deliver its message.
    const RawSocket peer = Connect();
    peer.Send(FromHex("06 00 00 00 00 00 08 00 00 00"));
    Loop.RunUntil([&] { return !Link.Messages.empty(); });
    EXPECT_EQ(Link.Closes, Texts{"remote close"});
    EXPECT_TRUE(Link.IsConnected());
}

TEST_F(TcpLink, AFailedConnectAnswersFalse) {
    const int32_t port = Listener.Port();
    Listener.Close();
    EXPECT_FALSE(Loop.Await(Link.Connect("127.0.0.1", port, CONNECT_TIMEOUT)));
    EXPECT_FALSE(Loop.Await(Link.Connect("127.0.0.1", 70'000, CONNECT_TIMEOUT)));
    EXPECT_EQ(Link.Sock(), nullptr);
    EXPECT_EQ(Link.Closes, Texts{});
}

Task<NetPayload> Echo(int32_t /*cmd*/, std::span<const uint8_t> payload, bool /*isRequest*/) {
    co_return NetPayload(payload.begin(), payload.end());
}

/// Its peers have no queue, so they answer on the network thread.
class EchoServer final : public TcpNetServer {
public:
    explicit EchoServer(size_t maxBacklog = NetSocket::MAX_BACKLOG)
        : TcpNetServer(0, 16, TcpListener::LOOPBACK), mMaxBacklog(maxBacklog) {}

private:
    std::shared_ptr<TcpNetClient> CreateNewClient(std::shared_ptr<TcpSocket> socket) override {
        // Must come before the move below, which leaves this pointer empty.
        socket->SetMaxBacklog(mMaxBacklog);
        auto client = TcpNetServer::CreateNewClient(std::move(socket));
        client->OnReceiveDataHandler = &Echo;
        return client;
    }

    size_t mMaxBacklog;
};

class TcpServer : public testing::Test {
protected:
    void Connect(TcpNetClient& link) const {
        ASSERT_TRUE(Loop.Await(link.Connect(TcpListener::LOOPBACK, Server.Port(), CONNECT_TIMEOUT)));
        link.StartReceive();
    }

    EchoServer Server;
    NetLoop Loop{[this] { Server.Update(); }};
};

TEST_F(TcpServer, IsNotDisturbedByGarbageSilenceOrAPeerThatDoesNotRead) {
    const RawSocket deaf = RawSocket::Connect(Server.Port());
    // Waiting before the others connect makes sure that Clients()[0] is the deaf peer.
    Loop.RunUntil([&] { return Server.Clients().size() == 1; });
    const std::shared_ptr<TcpNetClient> toDeaf = Server.Clients()[0];
    const RawSocket silent = RawSocket::Connect(Server.Port());
    // A length of 0x01000000, 16,777,216 bytes, of which one arrives: a frame that stays
    // unfinished.
    silent.Send(FromHex("00 00 00 01 01"));
    const RawSocket garbage = RawSocket::Connect(Server.Port());
    // The text "GET / ", whose first four bytes, read as a length, give 0x20544547, more than 542
    // million.
    garbage.Send(FromHex("47 45 54 20 2F 20"));
    TcpNetClient link;
    Connect(link);

    const NetPayload block(1 << 20, 0x5A);
    // Each round adds 1 MiB for a peer that reads nothing, until it is disconnected; the request
    // shows that others are still answered.
    while (toDeaf->IsConnected()) {
        toDeaf->Send(9, block);
        ASSERT_EQ(Loop.Await(link.Request(5, NetPayload{1, 2})), (NetPayload{1, 2}));
    }
    EXPECT_TRUE(Loop.Await(link.Request(5, block)) == block);
    Loop.RunUntil([&] { return Server.Clients().size() == 2; });
    EXPECT_EQ(garbage.Receive(1), NetPayload());
    // A closed connection would be readable too, so this also shows that the silent peer was kept.
    EXPECT_FALSE(silent.IsReadable());
}

TEST_F(TcpServer, RemovesAndClosesOnlyItsOwnPeers) {
    RecordingLink<TcpNetClient> link;
    Connect(link);
    Loop.RunUntil([&] { return !Server.Clients().empty(); });
    EXPECT_TRUE(ErrorText([&] { Server.RemoveClient(link); }).starts_with("not found client: "));
    Server.RemoveClient(*Server.Clients()[0]);
    EXPECT_TRUE(Server.Clients().empty());
    Loop.RunUntil([&] { return link.Closes == Texts{"remote close"}; });

    EXPECT_THROW(TcpNetServer(Server.Port(), 1, TcpListener::LOOPBACK), IOError);
}

TEST_F(TcpServer, LinksMayCloseAndEndInTheMidstOfTraffic) {
    for (int round = 0; round < 50; ++round) {
        TcpNetClient link;
        Connect(link);
        std::deque<Outcome<NetPayload>> requests;
        for (int32_t number = 0; number < 20; ++number) {
            requests.emplace_back(link.Request(5, number));
        }
        // Even rounds close from another thread and wait until all 20 requests are done, answered
        // or not; odd rounds destroy requests and link while answers may be under way.
        if (round % 2 == 0) {
            std::thread closer([&] { link.Close("elsewhere"); });
            Loop.RunUntil([&] { return std::ranges::all_of(requests, &Outcome<NetPayload>::IsDone); });
            closer.join();
        }
    }
    Loop.RunUntil([&] { return Server.Clients().empty(); });
}

TEST(TcpServerPeer, IsClosedOnceItLeavesMoreUnreadThanItsSocketAllows) {
    EchoServer server(64 << 10);
    const NetLoop loop{[&] { server.Update(); }};
    const RawSocket deaf = RawSocket::Connect(server.Port());
    loop.RunUntil([&] { return server.Clients().size() == 1; });

    // Far less than the socket would hold by default, and far more than the system's buffers take.
    constexpr int32_t REQUESTS = 48;
    // The length 0x00040006 is 6 bytes of header and command plus 256 KiB of payload. One echoed
    // answer alone exceeds the 64 KiB limit, and all 48 would come to 12 MiB.
    NetPayload request = FromHex("06 00 04 00 01 00 05 00 00 00");
    request.resize(request.size() + (256 << 10));
    try {
        for (int32_t seq = 0; seq < REQUESTS; ++seq) {
            // The number is stored doubled. The highest, 47 * 2 = 94, is below 128 and so still
            // fits the single byte that this header has for it.
            request[5] = static_cast<uint8_t>(seq * 2);
            deaf.Send(request);
        }
    } catch (const std::system_error&) {
        // The server closed first.
    }
    loop.RunUntil([&] { return server.Clients().empty(); });
}

/// Leaves the process this many free descriptors, for as long as it lives.
class DescriptorsLeft {
public:
    explicit DescriptorsLeft(size_t count) {
        getrlimit(RLIMIT_NOFILE, &mFormer);
        // Only the soft limit is lowered, so it can be raised again without privileges. At a limit
        // of 4096 with 20 descriptors in use, the loop below opens 4076 fillers, and a count of 6
        // then closes six of them.
        const rlimit lowered{std::min<rlim_t>(mFormer.rlim_cur, FILLER_LIMIT), mFormer.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lowered);
        // Counting what is open could miss what other threads open; filling the table cannot.
        for (int filler = 0; (filler = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            mFillers.push_back(filler);
        }
        for (; count > 0; --count) {
            Free();
        }
    }
    DescriptorsLeft(const DescriptorsLeft&) = delete;
    DescriptorsLeft& operator=(const DescriptorsLeft&) = delete;
    ~DescriptorsLeft() {
        for (const int filler : mFillers) {
            close(filler);
        }
        setrlimit(RLIMIT_NOFILE, &mFormer);
    }

    void Free() {
        if (!mFillers.empty()) {
            close(mFillers.back());
            mFillers.pop_back();
        }
    }

private:
    static constexpr rlim_t FILLER_LIMIT = 4096;

    rlimit mFormer{};
    std::vector<int> mFillers;
};

TEST_F(TcpServer, SaysOnceThatItRanOutOfDescriptorsAndServesAgainAsTheyComeFree) {
#ifdef HEXFRONT_NEEDS_SPARE_DESCRIPTORS
    GTEST_SKIP() << "this build's checks cannot run out of descriptors; the build for threads runs it";
#endif
    const LogCapture log;
    const auto pause = [&] {
        Loop.RunUntil([&, until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300)] {
            return std::chrono::steady_clock::now() > until;
        });
    };
    std::deque<RawSocket> peers;
    {
        DescriptorsLeft limit(6);
        // Both ends of each link are in this process, and other threads may hold a descriptor for a while, so connect
        // until a peer is left waiting while the server tries again and again.
        while (Server.Clients().size() == peers.size()) {
            try {
                peers.push_back(RawSocket::Connect(Server.Port()));
            } catch (const std::system_error&) {
                // Each link takes two descriptors, so three use up the six if nothing else does.
                // The fourth connect then fails, one filler is freed for it, and the server has
                // none to accept it with: 4 peers, 3 clients, and the loop ends.
                limit.Free();
                continue;
            }
            pause();
        }
        peers.pop_front();
        peers.back().Send(FromHex("07 00 00 00 01 00 05 00 00 00 AB"));
        Loop.RunUntil([&] { return peers.back().IsReadable(); });
    }

    EXPECT_EQ(ToHex(peers.back().Receive(11)), "07 00 00 00 00 00 05 00 00 00 AB");
    const auto warnings = log.Lines(FDebug::ELevel::Warn);
    EXPECT_EQ(std::ranges::count_if(warnings, [](const auto& line) { return line.find("cannot accept") != line.npos; }),
              1);
}

} // namespace
