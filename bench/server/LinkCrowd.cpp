#include "bench/server/LinkCrowd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "serialization/ByteStream.h"
#include "serialization/net/NetClient.h"

namespace Bench {

namespace {

constexpr int32_t MOST_EVENTS = 256;
/// The loopback network is 127.0.0.0/8; the server listens on 127.0.0.1, and the crowd stays clear of it.
constexpr uint32_t FIRST_SOURCE = (127U << 24) | (1U << 16);
constexpr uint32_t HOSTS_PER_BLOCK = 250;

int Checked(int result) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    return result;
}

/// Skips the addresses that end in 0 or 255, which look like a network's own.
sockaddr_in SourceOf(int32_t host) {
    const auto number = static_cast<uint32_t>(host);
    const uint32_t address = FIRST_SOURCE + (number / HOSTS_PER_BLOCK << 8) + number % HOSTS_PER_BLOCK + 1;
    return {.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(address)}};
}

} // namespace

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

LinkCrowd::LinkCrowd() : mPoll(Checked(epoll_create1(EPOLL_CLOEXEC))) {}

LinkCrowd::~LinkCrowd() {
    for (const Link& link : mLinks) {
        if (link.Descriptor >= 0) {
            close(link.Descriptor);
        }
    }
    close(mPoll);
}

int32_t LinkCrowd::Open(int32_t port, int32_t host) {
    const auto index = static_cast<int32_t>(mLinks.size());
    Link& link = mLinks.emplace_back();
    link.OpenTime = Now();
    link.Descriptor = Checked(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int isOn = 1;
    setsockopt(link.Descriptor, IPPROTO_TCP, TCP_NODELAY, &isOn, sizeof(isOn));
    const sockaddr_in source = SourceOf(host);
    Checked(bind(link.Descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof(source)));
    const sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(link.Descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) == 0) {
        link.IsConnected = true;
    } else if (errno != EINPROGRESS) {
        MarkClosed(link);
        return index;
    }
    epoll_event event{.events = EPOLLOUT | EPOLLRDHUP, .data = {.u32 = static_cast<uint32_t>(index)}};
    Checked(epoll_ctl(mPoll, EPOLL_CTL_ADD, link.Descriptor, &event));
    if (link.IsConnected) {
        Watch(index, EPOLLIN);
    }
    return index;
}

void LinkCrowd::Watch(int32_t index, uint32_t events) const {
    const Link& link = mLinks[index];
    epoll_event event{.events = events | EPOLLRDHUP, .data = {.u32 = static_cast<uint32_t>(index)}};
    epoll_ctl(mPoll, EPOLL_CTL_MOD, link.Descriptor, &event);
}

void LinkCrowd::Close(int32_t index) {
    Link& link = mLinks[index];
    if (link.Descriptor >= 0) {
        close(std::exchange(link.Descriptor, -1));
    }
    link.IsClosed = true;
    link.Unsent.clear();
}

void LinkCrowd::MarkClosed(Link& link) {
    if (!link.IsClosed) {
        link.IsClosed = true;
        link.CloseTime = Now();
    }
    if (link.Descriptor >= 0) {
        close(std::exchange(link.Descriptor, -1));
    }
    link.Unsent.clear();
}

void LinkCrowd::StopReading(int32_t index) {
    mLinks[index].IsReading = false;
    if (!mLinks[index].IsClosed && mLinks[index].IsConnected) {
        Watch(index, mLinks[index].Unsent.empty() ? 0 : EPOLLOUT);
    }
}

NetPayload LinkCrowd::Frame(bool isRequest, int32_t seq, int32_t cmd, std::span<const uint8_t> payload) {
    Quarn::ByteStream frame;
    Quarn::NetClient::WriteFrame(frame, cmd, payload, isRequest, seq);
    return frame.ToArray();
}

int32_t LinkCrowd::Request(int32_t index, int32_t cmd, std::span<const uint8_t> payload) {
    Link& link = mLinks[index];
    const int32_t seq = link.NextSeq++;
    link.Pending.insert(seq);
    SendBytes(index, std::make_shared<const NetPayload>(Frame(true, seq, cmd, payload)));
    return seq;
}

void LinkCrowd::Send(int32_t index, int32_t cmd, std::span<const uint8_t> payload) {
    SendBytes(index, std::make_shared<const NetPayload>(Frame(false, 0, cmd, payload)));
}

void LinkCrowd::SendBytes(int32_t index, std::shared_ptr<const NetPayload> bytes) {
    Link& link = mLinks[index];
    if (link.IsClosed) {
        return;
    }
    link.Unsent.push_back(std::move(bytes));
    if (link.IsConnected) {
        Flush(index);
    }
}

void LinkCrowd::Flush(int32_t index) {
    Link& link = mLinks[index];
    while (!link.Unsent.empty()) {
        const NetPayload& first = *link.Unsent.front();
        const ssize_t sent =
            send(link.Descriptor, first.data() + link.SentOfFirst, first.size() - link.SentOfFirst, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN) {
                break;
            }
            MarkClosed(link);
            return;
        }
        link.SentOfFirst += sent;
        if (link.SentOfFirst == first.size()) {
            link.Unsent.pop_front();
            link.SentOfFirst = 0;
        }
    }
    Watch(index, (link.IsReading ? EPOLLIN : 0) | (link.Unsent.empty() ? 0 : EPOLLOUT));
}

void LinkCrowd::Receive(int32_t index) {
    Link& link = mLinks[index];
    for (;;) {
        const ssize_t size = recv(link.Descriptor, mScratch.data(), mScratch.size(), 0);
        if (size > 0) {
            link.Received.insert(link.Received.end(), mScratch.begin(), mScratch.begin() + size);
            continue;
        }
        if (size < 0 && errno == EAGAIN) {
            break;
        }
        TakeFrames(index);
        MarkClosed(link);
        return;
    }
    TakeFrames(index);
}

/// A reply is known by its sequence number alone, so a frame for a request still waiting is its reply.
void LinkCrowd::TakeFrames(int32_t index) {
    Link& link = mLinks[index];
    size_t start = 0;
    while (link.Received.size() - start >= LENGTH_SIZE) {
        Quarn::ByteStream head(std::span(link.Received).subspan(start, LENGTH_SIZE));
        const auto length = static_cast<size_t>(head.Read<int32_t>());
        if (link.Received.size() - start - LENGTH_SIZE < length) {
            break;
        }
        Quarn::ByteStream body(std::span(link.Received).subspan(start + LENGTH_SIZE, length));
        const bool isRequest = body.Read<uint8_t>() != 0;
        const auto seq = static_cast<int32_t>(body.ReadVInt());
        const auto cmd = body.Read<int32_t>();
        if (!isRequest && link.Pending.erase(seq) > 0) {
            const std::span<const uint8_t> payload = body.RemainingSpan();
            link.Replies[seq] = {NetPayload(payload.begin(), payload.end()), Now()};
        } else if (OnPush) {
            OnPush(index, cmd, body.RemainingSpan());
        }
        start += LENGTH_SIZE + length;
    }
    link.Received.erase(link.Received.begin(), link.Received.begin() + static_cast<ptrdiff_t>(start));
}

std::optional<LinkCrowd::Reply> LinkCrowd::TakeReply(int32_t index, int32_t seq) {
    Link& link = mLinks[index];
    const auto found = link.Replies.find(seq);
    if (found == link.Replies.end()) {
        return std::nullopt;
    }
    Reply reply = std::move(found->second);
    link.Replies.erase(found);
    return reply;
}

void LinkCrowd::Pump(int32_t milliseconds) {
    std::array<epoll_event, MOST_EVENTS> events{};
    const int count = epoll_wait(mPoll, events.data(), MOST_EVENTS, milliseconds);
    for (int which = 0; which < count; ++which) {
        const auto index = static_cast<int32_t>(events[which].data.u32);
        Link& link = mLinks[index];
        if (link.IsClosed) {
            continue;
        }
        const uint32_t happened = events[which].events;
        if (!link.IsConnected) {
            int error = 0;
            socklen_t size = sizeof(error);
            getsockopt(link.Descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                MarkClosed(link);
                continue;
            }
            link.IsConnected = true;
            Flush(index);
            continue;
        }
        if (link.IsReading && (happened & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) {
            Receive(index);
        } else if ((happened & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) {
            MarkClosed(link);
        }
        if (!link.IsClosed && (happened & EPOLLOUT) != 0) {
            Flush(index);
        }
    }
}

bool LinkCrowd::PumpUntil(const std::function<bool()>& condition, double seconds) {
    const double end = Now() + seconds;
    while (!condition()) {
        if (Now() >= end) {
            return false;
        }
        Pump(1);
    }
    return true;
}

void LinkCrowd::PumpFor(double seconds) {
    PumpUntil([] { return false; }, seconds);
}

int32_t LinkCrowd::CountOpen() const {
    return static_cast<int32_t>(std::ranges::count(mLinks, false, &Link::IsClosed));
}

int32_t LinkCrowd::CountConnected() const {
    return static_cast<int32_t>(
        std::ranges::count_if(mLinks, [](const Link& link) { return link.IsConnected && !link.IsClosed; }));
}

} // namespace Bench
