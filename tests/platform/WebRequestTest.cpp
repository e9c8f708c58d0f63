/*
 * Runs web requests against real local sockets: a small server that hands out a temporary folder,
 * and a bare listener that accepts its connection only after the request is over. Requests advance
 * when polled, so each one goes through Finish before its result is looked at.
 */
#include "platform/net/WebRequest.h"

#include <array>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/StaticHttpServer.h"
#include "tests/support/TempDirectory.h"

namespace Platform {
namespace {

// Busy-waits until Poll reports the end. The request moves in and out, so calls can be chained.
std::unique_ptr<WebRequest> Finish(std::unique_ptr<WebRequest> request) {
    while (!request->Poll()) {
    }
    return request;
}

TEST(WebRequestTest, FetchesFromTheWebButNeverAFileByItsAddress) {
    const Testing::TempDirectory folder;
    const std::string contents(3'000'000, 'x');
    const std::string file = folder.Write("large", contents);
    const Testing::StaticHttpServer server(folder.Path());

    EXPECT_TRUE(Finish(WebRequest::Get(server.Address() + "large"))->Text() == contents);
    EXPECT_TRUE(Finish(WebRequest::GetFile(file))->Text() == contents);
    EXPECT_FALSE(Finish(WebRequest::Get("file://" + file))->IsSuccess());
    EXPECT_FALSE(Finish(WebRequest::GetFile(folder.Path()))->IsSuccess());
}

TEST(WebRequestTest, SendsItsHeadersAndGivesUpOnASilentServer) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // The kernel completes the handshake from the backlog, so the client connects and sends
    // although nobody answers.
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    const auto request = Finish(WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)),
                                                {.Headers = {"Cache-Control: no-cache"}, .TimeoutSeconds = 1}));
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();

    // What the client sent still waits in the queued connection after the timeout. The listener
    // does not block, so a missing connection fails here instead of hanging the test.
    const int connection = accept(listener, nullptr, nullptr);
    std::array<char, 512> received{};
    EXPECT_GT(read(connection, received.data(), received.size() - 1), 0);
    EXPECT_NE(std::string(received.data()).find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
    close(connection);
    close(listener);
}

} // namespace
} // namespace Platform
