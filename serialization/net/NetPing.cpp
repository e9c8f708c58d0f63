/*
 * Keeps a connected link going with a timed heartbeat, and answers the peer's heartbeats under the
 * sequence number they came with.
 */
#include "serialization/net/NetPing.h"

#include "base/time/FTime.h"
#include "serialization/net/NetClient.h"

namespace Quarn {

void NetPing::Update() {
    Update(FTime::TimestampUtc());
}

void NetPing::Update(uint32_t time) {
    if (!Net.IsConnected()) {
        return;
    }
    Net.Update(time);
    // Asked again because the update may have closed the link.
    if (Net.IsConnected() && time - mHeartBeatLastTime >= static_cast<uint32_t>(IntervalSeconds)) {
        mHeartBeatLastTime = time;
        Net.Send(SendCmd, {});
    }
}

bool NetPing::CheckReceivedData(int32_t cmd, int32_t seq) {
    if (cmd != SendCmd) {
        return true;
    }
    Net.Send(SendCmd, {}, true, seq);
    return false;
}

} // namespace Quarn
