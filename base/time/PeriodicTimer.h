#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace Quarn {

/// Calls back on a thread of its own: at once, and then every period until it is stopped. Stopping waits for a call
/// that is under way, so the callback never runs after `Stop` or the destructor has returned; the callback itself
/// must not stop its timer.
class PeriodicTimer {
public:
    PeriodicTimer() = default;
    ~PeriodicTimer() { Stop(); }
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /// Stops a timer that runs, then starts anew.
    void Start(std::function<void()> callback, std::chrono::milliseconds period);
    void Stop();
    bool IsRunning() const { return mThread.joinable(); }

private:
    std::jthread mThread;
};

} // namespace Quarn
