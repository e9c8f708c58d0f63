/*
 * Tests the framed message link over a socket in memory. Deliver feeds bytes in as if the peer had
 * sent them, and TakeSent returns as hex what the link has written. A frame is a four-byte
 * little-endian length of what follows, a request flag, a sequence number, a four-byte command and
 * the body. The fixture's link queues incoming messages until Update, whose argument is also the
 * clock for deadlines and time-outs. After a close, Connect puts a new socket under the same link.
 */
#include <thread>

#include <gtest/gtest.h>

#include "serialization/net/NetPing.h"
#include "serialization/net/TcpNetClient.h"
#include "tests/net/RecordingLink.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemorySocket.h"
#include "tests/support/NetLoop.h"

namespace {

using namespace Quarn;
using namespace Testing;

class MessageLink : public testing::Test {
protected:
    MessageLink() { Connect(); }

    void Connect() {
        Socket = std::make_shared<MemorySocket>();
        Link.SetSock(Socket);
        Link.StartReceive();
    }

    void Deliver(std::string_view hex) const { Socket->Link.OnBytes(FromHex(hex)); }

    Texts TakeSent() const {
        Texts frames;
        for (const NetPayload& frame : std::exchange(Socket->Sent, {})) {
            frames.push_back(ToHex(frame));
        }
        return frames;
    }

    std::shared_ptr<MemorySocket> Socket;
    RecordingLink<TcpNetClient> Link;
};

TEST_F(MessageLink, WritesFramesOfBytesValuesAndArrays) {
    Link.Send(7, NetPayload{0xAA, 0xBB});
    // The sequence number is a zigzag varint: 64 becomes 128 and is written as 80 01, which makes
    // this one a byte longer than the others.
    Link.Send(-2, {}, true, 64);
    Link.Send(7, int16_t{0x0102});
    (void)Link.Request(8, std::vector<int16_t>{1, 2});
    (void)Link.Request(8, uint8_t{2});
    EXPECT_EQ(TakeSent(), (Texts{"08 00 00 00 00 00 07 00 00 00 AA BB", "07 00 00 00 01 80 01 FE FF FF FF",
                                 "08 00 00 00 00 00 07 00 00 00 02 01", "0B 00 00 00 01 00 08 00 00 00 04 01 00 02 00",
                                 "07 00 00 00 01 02 08 00 00 00 02"}));
}

TEST_F(MessageLink, MatchesRepliesBySequenceNumberAlone) {
    Outcome first(Link.Request(5, {}));
    Outcome second(Link.Request(5, {}));
    // Sequence byte 02 stands for number 1, the second request, which is thus answered before the
    // first.
    Deliver("07 00 00 00 00 02 05 00 00 00 22");
    Deliver("07 00 00 00 00 00 09 00 00 00 11"); // A push of another command, but with the number of request 0.
    // Request 0 has been answered by now, so the same number is taken as an ordinary message.
    Deliver("07 00 00 00 00 00 09 00 00 00 33");
    Link.Update(1);
    EXPECT_EQ(first.Value, NetPayload{0x11});
    EXPECT_EQ(second.Value, NetPayload{0x22});
    EXPECT_EQ(Link.Messages, Texts{"9:33"});
}

TEST_F(MessageLink, AnswersThePeersRequestsWhileTheyComeInOrder) {
    Deliver("07 00 00 00 01 00 05 00 00 00 AB");
    // Byte 06 stands for number 3, but after request 0 the link expects 1.
    Deliver("06 00 00 00 01 06 05 00 00 00");
    Link.Update(1);
    EXPECT_EQ(TakeSent(), Texts{"07 00 00 00 00 00 05 00 00 00 AB"});
    EXPECT_EQ(Link.Closes, Texts{"seq error local:1, remote:3"});
}

TEST_F(MessageLink, ClosesOnAnImpossibleLengthOrAShortBody) {
    // Zero, -1 and 16 MiB + 1; the length alone is enough to close the link, before any body
    // arrives.
    for (const char* length : {"00 00 00 00", "FF FF FF FF", "01 00 00 01"}) {
        Deliver(length);
        EXPECT_EQ(std::exchange(Link.Closes, {}), Texts{"receive size error"}) << length;
        Connect();
    }
    // Five bytes hold the flag, the number and only three of the command's four bytes.
    Deliver("05 00 00 00 00 00 01 00 00");
    EXPECT_EQ(Link.Closes.size(), 1U);

    Connect();
    Deliver("00 00 00 01");
    EXPECT_TRUE(Link.IsConnected()) << "16 MiB is allowed";
}

TEST_F(MessageLink, TakesNoLargerBodyThanItsOwnerAllowsAndGivesBackTheMemoryOfALargeOne) {
    Link.SetMaxBodySize(10);
    // The length is 11, one more than allowed; the next frame, with 10, is accepted.
    Deliver("0B 00 00 00");
    EXPECT_EQ(std::exchange(Link.Closes, {}), Texts{"receive size error"});

    Connect();
    Deliver("0A 00 00 00 00 00 09 00 00 00 01 02 03 04");
    Link.SetMaxBodySize(NetClient::MAX_BODY_SIZE);
    // The length is 1 MiB + 10: six bytes of header, which are given here, and 1 MiB + 4 of body
    // added below.
    NetPayload large = FromHex("0A 00 10 00 00 00 09 00 00 00");
    large.resize(large.size() + (1 << 20) + 4);
    Socket->Link.OnBytes(large);
    Link.Update(1);
    EXPECT_EQ(Link.Messages.size(), 2U);
    EXPECT_TRUE(Link.Closes.empty());
    EXPECT_LT(Link.ReceiveBufferSize(), 1000U);
}

TEST_F(MessageLink, ClosesAtItsDeadlineOnTheClockOfUpdate) {
    Link.SetDeadline(10);
    Link.Update(100);
    Link.Update(109);
    EXPECT_TRUE(Link.Closes.empty()) << "counted from the first Update";
    // The first Update, at 100, started the 10 seconds, and the deadline takes effect once they
    // are reached.
    Link.Update(110);
    EXPECT_EQ(std::exchange(Link.Closes, {}), Texts{"deadline"});

    Connect();
    Link.Update(1000);
    Link.SetDeadline(5);
    Link.Update(1004);
    // Replaces the deadline of 1005 with 1004 + 5 = 1009.
    Link.SetDeadline(5);
    Link.Update(1008);
    EXPECT_TRUE(Link.Closes.empty()) << "replaced";
    Link.Update(1009);
    EXPECT_EQ(std::exchange(Link.Closes, {}), Texts{"deadline"});

    Connect();
    Link.Update(2000);
    Link.SetDeadline(5);
    Link.SetDeadline(std::nullopt);
    Link.Update(9000);
    EXPECT_TRUE(Link.Closes.empty()) << "lifted";
}

TEST_F(MessageLink, TimesARequestOutFromWhenItWasSent) {
    Link.Update(100);
    Outcome overdue(Link.Request(5, {}));
    Outcome other(Link.Request(6, {}));
    Link.Update(109);
    EXPECT_FALSE(overdue.IsDone());
    Link.Update(110);
    EXPECT_EQ(overdue.Failure, "send cmd:5 timeout");
    // A time-out closes the whole link, so the other request fails with the reason of the overdue
    // one.
    EXPECT_EQ(other.Failure, "send cmd:5 timeout");
    EXPECT_EQ(Link.Closes, Texts{"send cmd:5 timeout"});

    Connect();
    Outcome beforeAnyUpdate(Link.Request(7, {}));
    // No clock was known when the request was sent, so its 10 seconds run from this first Update.
    Link.Update(500);
    Link.Update(509);
    EXPECT_FALSE(beforeAnyUpdate.IsDone());
    Link.Update(510);
    EXPECT_EQ(beforeAnyUpdate.Failure, "send cmd:7 timeout");
}

TEST_F(MessageLink, ClosesOnceAndStartsAfresh) {
    Outcome pending(Link.Request(5, {}));
    // One whole message that is not yet handled, and the first two bytes of another; neither may
    // carry over into the next connection.
    Deliver("06 00 00 00 00 08 09 00 00 00 06 00");
    Link.Close("first");
    Link.Close("second");
    EXPECT_EQ(pending.Failure, "first");
    EXPECT_EQ(Link.Closes, Texts{"first"});
    EXPECT_EQ(Outcome(Link.Request(5, {})).Failure, "not connected");

    const std::shared_ptr<MemorySocket> old = Socket;
    Connect();
    // The end of a replaced socket must not close the new connection.
    old->Link.OnEnd("late news");
    (void)Link.Request(5, {});
    Deliver("06 00 00 00 00 08 0A 00 00 00");
    Link.Update(1);
    // The sequence numbers start from 0 again.
    EXPECT_EQ(TakeSent(), Texts{"06 00 00 00 01 00 05 00 00 00"});
    EXPECT_EQ(Link.Messages, Texts{"A:"});
}

TEST_F(MessageLink, ACloseFromAnotherThreadTakesEffectOnTheOwners) {
    Outcome pending(Link.Request(5, {}));
    std::thread([&] { Link.Close("elsewhere"); }).join();
    // The link counts as closed at once, but the request fails and the close is reported only when
    // the owner's thread runs its posted calls.
    EXPECT_FALSE(Link.IsConnected());
    EXPECT_FALSE(pending.IsDone());
    EXPECT_EQ(Link.Closes, Texts{});

    SynchronizationContext::Current()->RunPosted();
    EXPECT_EQ(pending.Failure, "elsewhere");
    EXPECT_EQ(Link.Closes, Texts{"elsewhere"});
}

TEST_F(MessageLink, HandlesAHundredMessagesAnUpdate) {
    for (int count = 0; count < 150; ++count) {
        Deliver("06 00 00 00 00 00 09 00 00 00");
    }
    // Update handles at most 100 messages and leaves the other 50 for the next call.
    Link.Update(1);
    EXPECT_EQ(Link.Messages.size(), 100U);
    Link.Update(1);
    EXPECT_EQ(Link.Messages.size(), 150U);
}

TEST_F(MessageLink, ClosesWhenMessagesPileUpUnhandled) {
    // The link's own frame of 8 MiB serves as the incoming one below, and no Update empties the
    // queue in between.
    Link.Send(9, NetPayload(8 << 20));
    for (int count = 0; count < 9; ++count) {
        Socket->Link.OnBytes(Socket->Sent.front());
    }
    EXPECT_EQ(std::exchange(Link.Closes, {}), Texts{"receive overflow"});

    Connect();
    Link.SetMaxQueuedBytes(1 << 20);
    Link.Send(9, NetPayload(600 << 10));
    Socket->Link.OnBytes(Socket->Sent.back());
    EXPECT_TRUE(Link.Closes.empty());
    // Two bodies of 600 KiB make 1200, past the limit of 1024.
    Socket->Link.OnBytes(Socket->Sent.back());
    EXPECT_EQ(Link.Closes, Texts{"receive overflow"});
}

TEST_F(MessageLink, MessagesThatWaitAreCountedAtTheirSizeAndTakeNothingFromThePoolThatKeepsIt) {
    // Bodies just past a power of two, which a pooled block would nearly double.
    constexpr size_t BODY = (16 << 10) + 1;
    constexpr int MESSAGES = 64;
    Link.Send(9, NetPayload(BODY));
    // Read after the Send, so that whatever sending does to the pool is not counted.
    const size_t pooledBefore = ByteStreamPoolAllocator::PooledBytes();
    for (int count = 0; count < MESSAGES; ++count) {
        Socket->Link.OnBytes(Socket->Sent.back());
    }
    EXPECT_EQ(ByteStreamPoolAllocator::PooledBytes(), pooledBefore);
    EXPECT_GT(Link.QueuedBytes(), MESSAGES * BODY);
    // Allows 256 bytes of overhead for each message. In blocks of 32 KiB the 64 messages would
    // count as 2 MiB, about twice this bound.
    EXPECT_LT(Link.QueuedBytes(), MESSAGES * (BODY + 256));
}

TEST(MessageHandler, ItsFaultsAreLoggedAndItsLateAnswerMissesTheNextConnection) {
    const LogCapture log;
    const CompletionSource<NetPayload> answer;
    auto socket = std::make_shared<MemorySocket>();
    TcpNetClient link(socket);
    link.OnReceiveDataHandler = [&](int32_t cmd, std::span<const uint8_t>, bool) {
        return cmd == 2 ? throw Error("broken handler") : answer.Wait();
    };
    link.StartReceive();
    // Two frames at once: command 2 as a plain message, whose handler throws, and command 3 as a
    // request, whose answer stays open.
    socket->Link.OnBytes(FromHex("06 00 00 00 00 00 02 00 00 00 06 00 00 00 01 00 03 00 00 00"));
    EXPECT_TRUE(log.Contains("broken handler", FDebug::ELevel::Error));
    EXPECT_TRUE(link.IsConnected());

    link.Close();
    socket = std::make_shared<MemorySocket>();
    link.SetSock(socket);
    link.StartReceive();
    // Completes the answer to command 3, whose connection is gone, so nothing may be written to
    // the new socket.
    answer.SetResult({1});
    // The handler now returns the finished answer at once, but command 4 is no request, so the
    // answer is logged as an error and not sent.
    socket->Link.OnBytes(FromHex("06 00 00 00 00 00 04 00 00 00"));
    EXPECT_TRUE(socket->Sent.empty());
    EXPECT_TRUE(log.Contains("4 non request, need return empty", FDebug::ELevel::Error));
}

TEST_F(MessageLink, TheHeartbeatKeepsItsIntervalAndAnswersThePeers) {
    const std::string heartbeat = "06 00 00 00 00 00 01 00 00 00";
    NetPing ping(Link);
    ping.IntervalSeconds = 300;
    ping.Update(1000);
    // The first update has sent a heartbeat at once; 299 seconds later the next is not yet due.
    ping.Update(1299);
    EXPECT_EQ(TakeSent(), Texts{heartbeat});
    ping.Update(1300);
    EXPECT_EQ(TakeSent(), Texts{heartbeat});

    EXPECT_TRUE(ping.CheckReceivedData(2, 3));
    // Only command 1 is taken as a heartbeat. It is answered with the peer's number 3, written as
    // 06, and kept from further handling.
    EXPECT_FALSE(ping.CheckReceivedData(1, 3));
    EXPECT_EQ(TakeSent(), Texts{"06 00 00 00 01 06 01 00 00 00"});
}

} // namespace
