#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Testing {

/// A blocking TCP socket on the loopback address that shares no code with the links, for playing their peer.
class RawSocket {
public:
    static RawSocket Listen();
    /// From 127.0.0.`host`, which a server counts as an address of its own.
    static RawSocket Connect(int32_t port, int32_t host = 1);

    RawSocket(RawSocket&& other) noexcept : mDescriptor(std::exchange(other.mDescriptor, -1)) {}
    ~RawSocket() { Close(); }

    int32_t Port() const;
    RawSocket Accept() const;

    void Send(std::span<const uint8_t> bytes) const;
    /// Fewer bytes only when the peer has closed.
    std::vector<uint8_t> Receive(size_t count) const;
    /// Whether `Receive` has something to tell at once.
    bool IsReadable() const;
    void Close();

private:
    explicit RawSocket(int descriptor);

    int mDescriptor;
};

} // namespace Testing
