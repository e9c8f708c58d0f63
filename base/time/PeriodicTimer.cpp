/*
 * Runs a loop on its own thread that calls back, then sleeps until the period has passed or a stop
 * is requested.
 */
#include "base/time/PeriodicTimer.h"

#include <condition_variable>
#include <mutex>

namespace Quarn {

void PeriodicTimer::Start(std::function<void()> callback, std::chrono::milliseconds period) {
    Stop();
    mThread = std::jthread([callback = std::move(callback), period](const std::stop_token& stop) {
        // Only for the wait, which a stop request cuts short.
        std::mutex lock;
        std::condition_variable_any sleep;
        std::unique_lock held(lock);
        while (!stop.stop_requested()) {
            callback();
            // The predicate stays false, so a spurious wake-up does not shorten the wait. The
            // period counts from the end of a call, not its start.
            sleep.wait_for(held, stop, period, [] { return false; });
        }
    });
}

void PeriodicTimer::Stop() {
    if (mThread.joinable()) {
        mThread.request_stop();
        mThread.join();
    }
}

} // namespace Quarn
