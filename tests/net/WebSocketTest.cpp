/*
 * Checks the WebSocket client and server against a separate Python peer, against each other and
 * against bare sockets. One loop updates both ends, so either can answer while a test waits. The
 * Python peer reports what it sees as lines of text, which NextLine reads, and the server's links
 * record their messages and closes.
 */
#include <gtest/gtest.h>

#include "base/text/Utf8.h"
#include "serialization/net/HttpNetServer.h"
#include "tests/net/RecordingLink.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NetLoop.h"
#include "tests/support/RawSocket.h"

namespace {

using namespace Quarn;
using namespace Testing;

constexpr int32_t CONNECT_TIMEOUT = 60'000;

/// The system's own, which is the one that has the distribution's packages.
constexpr const char* PYTHON = "/usr/bin/python3";

class EchoServer final : public HttpNetServer {
public:
    EchoServer() : HttpNetServer("http://localhost:0/game/") {}

    // Shares ownership, so a test can still read the peer's closes after the server has dropped
    // it.
    std::shared_ptr<RecordingLink<HttpNetClient>> LastPeer;

private:
    std::shared_ptr<HttpNetClient> CreateNewClient(std::shared_ptr<HttpContext> context,
                                                   std::shared_ptr<NetSocket> ws) override {
        LastPeer = std::make_shared<RecordingLink<HttpNetClient>>(std::move(context), std::move(ws));
        return LastPeer;
    }
};

class WebSocketLink : public testing::Test {
protected:
    static std::string UriOf(int32_t port, std::string_view path = "/game") {
        return fmt::format("ws://127.0.0.1:{}{}", port, path);
    }

    std::string NextLine(const ChildProcess& peer) const {
        // Waits in the loop before reading, because the peer may need an answer from this process
        // before it can print its line.
        Loop.RunUntil([&] { return peer.HasOutput(); });
        return peer.ReadLine();
    }

    EchoServer Server;
    RecordingLink<HttpNetClient> Link;
    NetLoop Loop{[this] {
        Server.Update();
        Link.Update(1);
    }};
};

TEST_F(WebSocketLink, TheClientTalksToAnIndependentServer) {
    const ChildProcess peer({PYTHON, WEBSOCKET_PEER, "serve"});
    ASSERT_TRUE(Loop.Await(Link.Connect(UriOf(std::stoi(NextLine(peer)), "/a?b=c"), CONNECT_TIMEOUT)));
    Link.StartReceive();
    EXPECT_EQ(Loop.Await(Link.Request(7, NetPayload{1, 2, 3})), (NetPayload{1, 2, 3}));
    EXPECT_EQ(NextLine(peer), "/a?b=c 09 00 00 00 01 00 07 00 00 00 01 02 03");

    // The longest text in bytes that a close can come to.
    Link.Close(Utf8::FromUtf32(std::u32string(60, U'关')));
    // The sign takes three bytes in UTF-8. A close frame holds at most 125 bytes, two of them the
    // code, which leaves 123: 40 signs are 120 bytes, and the dots are the other three.
    EXPECT_EQ(NextLine(peer), "closed 1000 " + Utf8::FromUtf32(std::u32string(40, U'关')) + "...");
}

TEST_F(WebSocketLink, TheServerTalksToAnIndependentClientUntilThatSendsText) {
    const ChildProcess peer({PYTHON, WEBSOCKET_PEER, "connect", UriOf(Server.Port())});
    EXPECT_EQ(NextLine(peer), "08 00 00 00 00 00 07 00 00 00 AA BB");
    EXPECT_EQ(NextLine(peer), "closed 1000 nonsupport Text");
    Loop.RunUntil([&] { return Server.Clients().empty(); });
    EXPECT_EQ(Server.LastPeer->Closes, Texts{"nonsupport Text"});
    EXPECT_EQ(Server.LastPeer->Context, nullptr);
}

TEST_F(WebSocketLink, MessagesKeepTheirOrderAndACloseReachesTheOtherEnd) {
    ASSERT_TRUE(Loop.Await(Link.Connect(UriOf(Server.Port()), CONNECT_TIMEOUT)));
    Link.StartReceive();
    const NetPayload large(200'000, 0x5A);
    Outcome first(Link.Request(7, large));
    EXPECT_EQ(Loop.Await(Link.Request(8, NetPayload{1})), NetPayload{1});
    // Only the second answer was awaited. The first must already be there, though its 200,000
    // bytes take far longer to send than one.
    EXPECT_TRUE(first.Value == large);

    Link.Close("done");
    Loop.RunUntil([&] { return Server.Clients().empty(); });
    EXPECT_EQ(Server.LastPeer->Closes, Texts{"remote close"});
}

TEST_F(WebSocketLink, OtherRequestsGetAStatusAndNoLink) {
    // The first path lies under the server's "/game/"; the second only begins with the same
    // letters. Neither request asks for an upgrade.
    for (const auto& [path, status] : {std::pair{"/game/x", "200"}, {"/games", "404"}}) {
        const RawSocket browser = RawSocket::Connect(Server.Port());
        browser.Send(Utf8::Bytes(fmt::format("GET {} HTTP/1.1\r\nHost: here\r\n\r\n", path)));
        Loop.RunUntil([&] { return browser.IsReadable(); });
        const NetPayload bytes = browser.Receive(1000);
        const std::string response(bytes.begin(), bytes.end());
        EXPECT_TRUE(response.starts_with(fmt::format("HTTP/1.1 {}", status)) && response.ends_with("\r\n\r\n"))
            << response;
    }

    Server.IsSupportWebSocket = false;
    EXPECT_EQ(NextLine(ChildProcess({PYTHON, WEBSOCKET_PEER, "connect", UriOf(Server.Port())})), "status 400");
    EXPECT_FALSE(Loop.Await(Link.Connect(UriOf(Server.Port()), CONNECT_TIMEOUT)));
    // Still null from the start of the test, so none of the requests above created a link either.
    EXPECT_EQ(Server.LastPeer, nullptr);
}

TEST_F(WebSocketLink, AConnectGivesUpOnSilenceAndOnABadAddress) {
    const RawSocket silent = RawSocket::Listen();
    // The system accepts the connection for the listener, but no handshake answer follows, so the
    // 50 ms must run out.
    EXPECT_FALSE(Loop.Await(Link.Connect(UriOf(silent.Port()), 50)));
    EXPECT_FALSE(Loop.Await(Link.Connect("ws://127.0.0.1:port/", CONNECT_TIMEOUT)));
    EXPECT_EQ(Link.Sock(), nullptr);
}

} // namespace
