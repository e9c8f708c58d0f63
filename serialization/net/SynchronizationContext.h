#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quarn {

/// The way from any thread back to the thread that owns a link. Every thread has one, and a loop that owns links calls
/// `SynchronizationContext::Current()->RunPosted()` once a turn: that is where connects complete and where the closes
/// that the network thread has noticed take effect.
class SynchronizationContext {
public:
    /// The calling thread's context. It may be kept, and posted to, beyond the end of that thread.
    static const std::shared_ptr<SynchronizationContext>& Current();

    explicit SynchronizationContext(std::thread::id thread) : mThread(thread) {}

    bool IsCurrent() const { return std::this_thread::get_id() == mThread; }

    /// From any thread.
    void Post(std::function<void()> work);
    /// From any thread: ends a `WaitForWork` without leaving anything to run.
    void Wake();

    /// Runs what has been posted so far, in order. A failure is logged and does not hold up the rest.
    void RunPosted();

    /// For a loop without frames: sleeps unless something has been posted or received since the last wait.
    void WaitForWork(int32_t timeoutMilliseconds);

private:
    const std::thread::id mThread;
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    std::vector<std::function<void()>> mPosted;
    bool mIsWoken = false;
};

} // namespace Quarn
