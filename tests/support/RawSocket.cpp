/*
 * Wraps blocking POSIX sockets, with Checked turning a negative result into an exception. Listen,
 * Connect and Accept each hand out an object that owns its descriptor and closes it at the end.
 * Send and Receive loop, because one system call may move only some of the bytes.
 */
#include "tests/support/RawSocket.h"

#include <cerrno>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

namespace {

template <class Result>
Result Checked(Result result) {
    // Other results pass through, so a call can be wrapped right where its value is used.
    if (result < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    return result;
}

sockaddr_in Loopback(int32_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

} // namespace

RawSocket::RawSocket(int descriptor) : mDescriptor(Checked(descriptor)) {
    const int isOn = 1;
    // Small writes go out at once instead of being held back to be joined with later ones.
    Checked(setsockopt(mDescriptor, IPPROTO_TCP, TCP_NODELAY, &isOn, sizeof(isOn)));
}

RawSocket RawSocket::Listen() {
    RawSocket listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system choose a free port, which Port then tells.
    const sockaddr_in address = Loopback(0);
    Checked(bind(listener.mDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)));
    Checked(listen(listener.mDescriptor, SOMAXCONN));
    return listener;
}

RawSocket RawSocket::Connect(int32_t port, int32_t host) {
    RawSocket client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (host != 1) {
        const sockaddr_in source{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK - 1 + host)}};
        Checked(bind(client.mDescriptor, reinterpret_cast<const sockaddr*>(&source), sizeof(source)));
    }
    const sockaddr_in address = Loopback(port);
    Checked(connect(client.mDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)));
    return client;
}

int32_t RawSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    Checked(getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

RawSocket RawSocket::Accept() const {
    return RawSocket(accept4(mDescriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

void RawSocket::Send(std::span<const uint8_t> bytes) const {
    while (!bytes.empty()) {
        // Goes on after the bytes that were taken. If the peer has gone, MSG_NOSIGNAL makes this
        // an exception instead of a signal that would end the test program.
        bytes = bytes.subspan(Checked(send(mDescriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
    }
}

std::vector<uint8_t> RawSocket::Receive(size_t count) const {
    std::vector<uint8_t> bytes(count);
    size_t received = 0;
    while (received < count) {
        const ssize_t size = recv(mDescriptor, &bytes[received], count - received, 0);
        // Zero means that the peer has closed, and a negative size is an error. Both end the loop,
        // and what has come so far is returned: 4 bytes if 10 were asked for and the peer closed
        // after 4.
        if (size <= 0) {
            break;
        }
        received += size;
    }
    bytes.resize(received);
    return bytes;
}

bool RawSocket::IsReadable() const {
    pollfd watched{.fd = mDescriptor, .events = POLLIN};
    // The zero timeout makes this return at once. A closed connection counts as readable too, and
    // Receive then returns fewer bytes than asked for.
    return Checked(poll(&watched, 1, 0)) > 0;
}

void RawSocket::Close() {
    if (mDescriptor >= 0) {
        // The -1 keeps a second Close, or the destructor, from closing a descriptor that has since
        // been given to something else.
        close(std::exchange(mDescriptor, -1));
    }
}

} // namespace Testing
