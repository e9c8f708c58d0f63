#pragma once

#include <cstdint>

namespace Quarn {

class NetClient;

/// The heartbeat of a link. Its owner calls `Update` in place of the link's own, and lets it see every message first.
class NetPing {
public:
    static constexpr int32_t SendCmd = 1;

    int32_t IntervalSeconds = 30;
    NetClient& Net;

    explicit NetPing(NetClient& net) : Net(net) {}

    /// Drives a connected link and sends the heartbeat when it is due.
    void Update();
    void Update(uint32_t time);

    /// Answers a heartbeat of the peer; true for every other message.
    bool CheckReceivedData(int32_t cmd, int32_t seq);

private:
    uint32_t mHeartBeatLastTime = 0;
};

} // namespace Quarn
