#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "protocol/messages/NetResultData.h"
#include "serialization/DataSerializer.h"
#include "serialization/net/NetClient.h"

namespace Bench {

using Quarn::NetPayload;

/// Seconds on a clock that never goes back.
double Now();

/// Many links to a server at once, each from a host of the loopback network of its own, driven from one thread. It
/// speaks the frames of the links and nothing more, so that it can also say what a game client never would. A link
/// that the server closes, or that cannot connect, is only marked: what the server does to a link is the result.
class LinkCrowd {
public:
    static constexpr int32_t LENGTH_SIZE = sizeof(int32_t);

    struct Reply {
        NetPayload Payload;
        double Time = 0;
    };

    struct Link {
        int Descriptor = -1;
        bool IsConnected = false;
        /// By the server, or because the connection failed.
        bool IsClosed = false;
        bool IsReading = true;
        double OpenTime = 0;
        double CloseTime = 0;
        int32_t NextSeq = 0;
        /// The requests sent and not answered, and the answers not yet taken, by sequence number.
        std::set<int32_t> Pending;
        std::map<int32_t, Reply> Replies;
        std::vector<uint8_t> Received;
        /// Frames may share one buffer; the first is sent from `SentOfFirst` on.
        std::deque<std::shared_ptr<const NetPayload>> Unsent;
        size_t SentOfFirst = 0;
    };

    using PushHandler = std::function<void(int32_t link, int32_t cmd, std::span<const uint8_t> payload)>;

    LinkCrowd();
    LinkCrowd(const LinkCrowd&) = delete;
    LinkCrowd& operator=(const LinkCrowd&) = delete;
    ~LinkCrowd();

    /// Starts connecting to 127.0.0.1 from a source address of its own, so that no cap on one address's links or rooms
    /// is what a figure meets; answers the link's index.
    int32_t Open(int32_t port) { return Open(port, Size()); }
    /// The same from the loopback host numbered `host`, which other links may share. The link numbered n of a crowd
    /// that opens only with the first form comes from host n.
    int32_t Open(int32_t port, int32_t host);
    /// By this side, which then forgets the link.
    void Close(int32_t link);
    /// The link's replies and pushes are left unread from now on, so that they pile up at the server.
    void StopReading(int32_t link);

    /// Answers the sequence number of the request.
    int32_t Request(int32_t link, int32_t cmd, std::span<const uint8_t> payload);
    /// A message that wants no reply.
    void Send(int32_t link, int32_t cmd, std::span<const uint8_t> payload);
    void SendBytes(int32_t link, std::shared_ptr<const NetPayload> bytes);
    static NetPayload Frame(bool isRequest, int32_t seq, int32_t cmd, std::span<const uint8_t> payload);

    /// Takes the reply once it has come.
    std::optional<Reply> TakeReply(int32_t link, int32_t seq);
    template <class Data = void>
    static Game::NetResultData<Data> Decoded(std::span<const uint8_t> payload) {
        Game::NetResultData<Data> result;
        Quarn::DataSerializer::Deserialize(result, payload, {.Report = [](const std::string&) {}});
        return result;
    }

    /// Moves bytes for up to that long, or less once something has happened.
    void Pump(int32_t milliseconds);
    /// Pumps until the condition holds, or the time is up; answers whether it holds.
    bool PumpUntil(const std::function<bool()>& condition, double seconds);
    void PumpFor(double seconds);

    const Link& operator[](int32_t link) const { return mLinks[link]; }
    int32_t Size() const { return static_cast<int32_t>(mLinks.size()); }
    int32_t CountOpen() const;
    int32_t CountConnected() const;
    /// Whether nothing waits to be sent on the link.
    bool IsFlushed(int32_t link) const { return mLinks[link].Unsent.empty(); }

    PushHandler OnPush;

private:
    void Watch(int32_t link, uint32_t events) const;
    void MarkClosed(Link& link);
    void Flush(int32_t index);
    void Receive(int32_t index);
    void TakeFrames(int32_t index);

    int mPoll = -1;
    std::deque<Link> mLinks;
    /// Shared by all links, which keep only what does not make a whole frame yet.
    std::vector<uint8_t> mScratch = std::vector<uint8_t>(64 << 10);
};

} // namespace Bench
