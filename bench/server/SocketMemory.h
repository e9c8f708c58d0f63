#pragma once

#include <cstdint>

namespace Bench {

/// What the system holds in the TCP sockets of one port of 127.0.0.1, as it has charged them: what they received and
/// nobody has read, what they queued to send, and what they keep in reserve beside, in MB. The server's ends are those
/// bound to the port, closed ones that still hold bytes included; the others are the links' own ends.
struct SocketMemory {
    double ServerEnds = 0;
    double LargestServerEnd = 0;
    double OtherEnds = 0;
    /// Whether the system told; without it every figure is 0.
    bool IsKnown = false;

    static SocketMemory Read(int32_t port);
};

/// What all the system's TCP sockets hold, of every program: the pages of the TCP line of /proc/net/sockstat, in MB.
double SystemTcpMegabytes();

} // namespace Bench
