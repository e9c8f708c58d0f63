/*
 * Turns logged errors into reports for the server and watches the average frame rate. OnLogMessage
 * passes a new report to Send, which queues it when there is no connection, no player or no
 * successful reply. OnUpdate takes the oldest one out again and gives it back to Send, so a report
 * that fails once more returns to the end of the queue.
 */
#include "client/services/QualityStatistics.h"

#include "base/text/Utf8.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "platform/scene/Time.h"
#include "platform/sdk/Analytics.h"
#include "protocol/messages/FeedbackProto.h"

namespace Game {
namespace {

constexpr float QUEUE_PAUSE_SECONDS = 1;
constexpr int32_t FPS_INTERVAL_SECONDS = 60;
constexpr int32_t POOR_FPS = 30;

bool CanSend() {
    return GameNet::Main().IsConnected() && LoginService::PlayerData() != nullptr;
}

} // namespace

void QualityStatistics::OnCreate() {
    mFps = Quarn::FpsStatistic::Create(FPS_INTERVAL_SECONDS);
    Platform::Log::AddListener({this, &QualityStatistics::OnLogMessage});
}

void QualityStatistics::OnUpdate() {
    SendOldestWaiting();
    WatchFrameRate();
}

void QualityStatistics::OnLogMessage(const Platform::LogMessage& message) {
    if (message.Kind != Platform::ELogKind::Error) {
        return;
    }
    // Cut before the comparison, so errors that differ only beyond the limit count as one.
    std::string report =
        Quarn::Utf8::Utf16Slice(message.Text + "\n" + message.Stack, 0, FeedbackProto::RecordException::MAX_LENGTH);
    if (mAllErrors.insert(report).second) {
        Tasks().Start(Send(std::move(report)));
    }
}

Task<> QualityStatistics::Send(std::string report) {
    if (CanSend()) {
        // Sends a copy, because the report itself is queued below if this fails.
        const auto reply = co_await GameNet::Req(FeedbackProto::RecordException{report}).Send(false);
        if (reply.IsSuccess()) {
            co_return;
        }
    }
    mWaitingSendErrorQueue.push_back(std::move(report));
}

void QualityStatistics::SendOldestWaiting() {
    const float now = Platform::Time::RealNow();
    if (mWaitingSendErrorQueue.empty() || !CanSend() || now - mLastSendWaitingQueue <= QUEUE_PAUSE_SECONDS) {
        return;
    }
    // Counts from the attempt, not from its success, so failing sends keep the pause too.
    mLastSendWaitingQueue = now;
    std::string oldest = std::move(mWaitingSendErrorQueue.front());
    mWaitingSendErrorQueue.pop_front();
    Tasks().Start(Send(std::move(oldest)));
}

void QualityStatistics::WatchFrameRate() {
    if (!mFps.Update()) {
        return;
    }
    // The average is rounded down: a Value of 1799 gives 29 and is reported, 1800 gives 30 and is
    // not.
    if (const int32_t average = mFps.Value / FPS_INTERVAL_SECONDS; average < POOR_FPS) {
        Platform::Analytics::ReportEvent("fps", average);
    }
}

} // namespace Game
