#pragma once

#include <deque>
#include <set>
#include <string>

#include "client/Names.h"
#include "engine/diagnostics/FpsStatistic.h"
#include "platform/scene/Component.h"
#include "platform/system/Log.h"

namespace Game {

/// Reports each distinct error of a run to the game server, and minutes with a poor frame rate to the analytics. An
/// error that cannot be sent waits in a queue, which gives up one a second.
class QualityStatistics : public Platform::Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnLogMessage(const Platform::LogMessage& message);
    Task<> Send(std::string report);
    void SendOldestWaiting();
    void WatchFrameRate();

    std::deque<std::string> mWaitingSendErrorQueue;
    std::set<std::string> mAllErrors;
    Quarn::FpsStatistic mFps;
    float mLastSendWaitingQueue = 0;
};

} // namespace Game
