#pragma once

#include <vector>

#include "serialization/net/NetSocket.h"

namespace Testing {

/// A socket without a network: what is delivered reaches the link at once, and what the link sends is kept.
struct MemorySocket final : Quarn::NetSocket {
    bool IsOpen() const override { return !IsClosed; }
    void StartReading(Reader reader) override { Link = std::move(reader); }
    void Send(std::span<const uint8_t> bytes) override { Sent.emplace_back(bytes.begin(), bytes.end()); }
    void Close(const std::string& /*description*/) override { IsClosed = true; }

    Reader Link;
    std::vector<std::vector<uint8_t>> Sent;
    bool IsClosed = false;
};

} // namespace Testing
