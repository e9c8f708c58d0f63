#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Quarn {

class ByteMeter;

/// A connected stream of bytes that the network thread serves. Every function may be called from any thread, and none
/// of them waits for the peer.
class NetSocket {
public:
    /// How much a peer may leave unread before the socket gives it up.
    static constexpr size_t MAX_BACKLOG = 32 << 20;
    /// How long a closed socket goes on trying to deliver what was sent before.
    static constexpr int32_t LINGER_MILLISECONDS = 5000;

    static constexpr const char* REMOTE_CLOSE = "remote close";
    static constexpr const char* SEND_OVERFLOW = "send overflow";

    /// Both are called on the network thread; after `OnEnd`, neither is.
    struct Reader {
        std::function<void(std::span<const uint8_t> bytes)> OnBytes;
        std::function<void(const std::string& reason)> OnEnd;
    };

    /// Called once, on the network thread, with null after a failure or a time-out.
    using ConnectHandler = std::function<void(std::shared_ptr<NetSocket> socket)>;

    virtual ~NetSocket() = default;

    virtual bool IsOpen() const = 0;
    /// Call it once; the reading goes on until the socket ends.
    virtual void StartReading(Reader reader) = 0;
    /// Counts what waits to be sent into the meter, and asks it before every read; set it before the reading starts.
    /// A transport that keeps no bytes of its own counts nothing.
    virtual void SetMeter(std::shared_ptr<ByteMeter> /*meter*/) {}
    /// The bytes arrive whole and in the order of the calls. A failure is printed, and the reader learns of it.
    virtual void Send(std::span<const uint8_t> bytes) = 0;
    /// The peer is told the description if the transport has a way to.
    virtual void Close(const std::string& description) = 0;
};

} // namespace Quarn
