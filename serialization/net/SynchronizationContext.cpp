/*
 * Each thread gets a queue of functions that other threads fill under a mutex and the thread
 * itself empties. A flag with a condition variable lets it sleep in between.
 */
#include "serialization/net/SynchronizationContext.h"

#include <chrono>
#include <utility>

#include "base/logging/FDebug.h"

namespace Quarn {

const std::shared_ptr<SynchronizationContext>& SynchronizationContext::Current() {
    thread_local const auto context = std::make_shared<SynchronizationContext>(std::this_thread::get_id());
    return context;
}

void SynchronizationContext::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mMutex);
        mPosted.push_back(std::move(work));
    }
    Wake();
}

void SynchronizationContext::Wake() {
    {
        const std::lock_guard lock(mMutex);
        mIsWoken = true;
    }
    mWakeUp.notify_one();
}

void SynchronizationContext::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard lock(mMutex);
        // Taken out in one swap, so the work runs without the lock and may itself post; what it
        // adds waits for the next call.
        posted.swap(mPosted);
    }
    for (const std::function<void()>& work : posted) {
        try {
            work();
        } catch (const std::exception& error) {
            FDebug::Error(FDebug::Describe(error));
        }
    }
}

void SynchronizationContext::WaitForWork(int32_t timeoutMilliseconds) {
    std::unique_lock lock(mMutex);
    // The flag keeps a wake that came before the wait, which then returns at once.
    mWakeUp.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), [this] { return mIsWoken; });
    mIsWoken = false;
}

} // namespace Quarn
