#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/Task.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/Secrets.h"

namespace Game {

/// Hashes passwords on a few threads of its own: scrypt is slow and hungry for memory on purpose, and rooms must not
/// wait for it. Jobs wait in one queue of bounded length, first come, first served. A job whose flow has ended, as a
/// session's does when its link closes, leaves the queue at once and is never run.
class PasswordWorker {
public:
    /// Half the cores, so that the loop and the rooms keep theirs, and no more than a fixed budget of memory allows at
    /// the cost; at least one.
    static int32_t ThreadsFor(uint8_t cost);

    PasswordWorker(uint8_t cost, int32_t threads);
    PasswordWorker(const PasswordWorker&) = delete;
    PasswordWorker& operator=(const PasswordWorker&) = delete;
    ~PasswordWorker();

    /// The jobs that may wait before a new one is refused.
    size_t MaxWaiting() const { return mMaxWaiting; }

    Quarn::Task<Secrets::Hash> Hash(std::string password);
    Quarn::Task<bool> Verify(std::string password, Secrets::Hash hash);

    /// Runs `job` on one of the threads, in turn with the hashes, and resumes the flow on its own thread with the
    /// result or the failure. Throws a `Refusal` at once when the queue is full.
    template <class Job>
    Quarn::Task<std::invoke_result_t<Job>> Run(Job job);

private:
    struct Waiting {
        uint64_t Id = 0;
        std::function<void()> Work;
    };

    /// Takes the job out of the queue unless a thread has begun it; the flow that waited for it has ended.
    struct Withdrawal {
        ~Withdrawal() { Worker.Withdraw(Id); }

        PasswordWorker& Worker;
        uint64_t Id = 0;
    };

    uint64_t Enqueue(std::function<void()> work);
    void Withdraw(uint64_t id);
    void Serve();

    const uint8_t mCost;
    const size_t mMaxWaiting;
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    std::deque<Waiting> mWaiting;
    uint64_t mLastId = 0;
    bool mIsStopping = false;
    std::vector<std::thread> mThreads;
};

template <class Job>
Quarn::Task<std::invoke_result_t<Job>> PasswordWorker::Run(Job job) {
    using Result = std::invoke_result_t<Job>;
    Quarn::CompletionSource<Result> done;
    auto work = [job = std::move(job), done, owner = Quarn::SynchronizationContext::Current()]() mutable {
        std::optional<Result> result;
        std::exception_ptr failure;
        try {
            result.emplace(job());
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        // Moved, not copied: the last copy of the outcome must end on the owner's thread, where its waiters live.
        owner->Post([done = std::move(done), result = std::move(result), failure]() mutable {
            if (failure) {
                done.SetException(failure);
            } else {
                done.SetResult(std::move(*result));
            }
        });
    };
    const Withdrawal withdrawal{*this, Enqueue(std::move(work))};
    co_return co_await done.Wait();
}

} // namespace Game
