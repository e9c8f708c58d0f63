#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Task.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/Secrets.h"

namespace Game {

/// Hashes passwords on a few threads of its own: scrypt is slow and hungry for memory on purpose, and rooms must not
/// wait for it. Every job comes from an address, and the addresses take turns, a job each, those that have asked less
/// of late first, so that a login waits behind a few hashes however many jobs others hold. An address may hold only a
/// small share of the waiting jobs, and all of them together are bounded too: once that is full, a job from an address
/// that has asked less takes the place of the newest job of the address that holds and has asked the most. A job whose
/// flow has ended, as a session's does when its link closes, leaves the queue at once and is never run.
class PasswordWorker {
public:
    /// The jobs of one address that may wait at once: a household that logs in together gets no refusal.
    static constexpr size_t MAX_WAITING_PER_ADDRESS = 4;

    /// Half the cores, so that the loop and the rooms keep theirs, and no more than a fixed budget of memory allows at
    /// the cost; at least one.
    static int32_t ThreadsFor(uint8_t cost, uint32_t cores = std::thread::hardware_concurrency());

    PasswordWorker(uint8_t cost, int32_t threads);
    PasswordWorker(const PasswordWorker&) = delete;
    PasswordWorker& operator=(const PasswordWorker&) = delete;
    ~PasswordWorker();

    /// The jobs that may wait, from all addresses together.
    size_t MaxWaiting() const { return mMaxWaiting; }

    Quarn::Task<Secrets::Hash> Hash(std::string address, std::string password);
    Quarn::Task<bool> Verify(std::string address, std::string password, Secrets::Hash hash);

    /// Runs `job` on one of the threads, in the turn of `address`, and resumes the flow on its own thread with the
    /// result or the failure. Throws a `Refusal` at once when the queue has no place for the job, and later when a job
    /// of an address that has asked less takes its place.
    template <class Job>
    Quarn::Task<std::invoke_result_t<Job>> Run(std::string address, Job job);

private:
    /// Runs the job, or with a failure given, ends its flow with that instead.
    using Work = std::function<void(std::exception_ptr refusal)>;

    struct Waiting {
        uint64_t Id = 0;
        Work Job;
    };

    /// What one address has in the queue, and how many of the last jobs begun or refused at once were its own.
    struct Share {
        std::deque<Waiting> Jobs;
        size_t Recent = 0;
    };
    using Shares = std::map<std::string, Share>;

    /// Takes the job out of the queue unless a thread has begun it; the flow that waited for it has ended.
    struct Withdrawal {
        ~Withdrawal() { Worker.Withdraw(Address, Id); }

        PasswordWorker& Worker;
        const std::string& Address;
        uint64_t Id = 0;
    };

    uint64_t Enqueue(const std::string& address, Work job);
    void Withdraw(const std::string& address, uint64_t id);
    std::optional<Work> Displace(const Share& newcomer);
    void Remember(Shares::iterator share);
    void Forget(Shares::iterator share);
    void Serve();

    const uint8_t mCost;
    const size_t mMaxWaiting;
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    Shares mShares;
    /// The addresses with jobs waiting, the next to be served first. A share stays in `mShares` while it is here or in
    /// `mRecent`, so these stay valid.
    std::deque<Shares::iterator> mTurns;
    /// Whose the last jobs begun or refused at once were, the oldest first.
    std::deque<Shares::iterator> mRecent;
    size_t mWaiting = 0;
    uint64_t mLastId = 0;
    bool mIsStopping = false;
    std::vector<std::thread> mThreads;
};

template <class Job>
Quarn::Task<std::invoke_result_t<Job>> PasswordWorker::Run(std::string address, Job job) {
    using Result = std::invoke_result_t<Job>;
    Quarn::CompletionSource<Result> done;
    auto work = [job = std::move(job), done,
                 owner = Quarn::SynchronizationContext::Current()](std::exception_ptr refusal) mutable {
        std::optional<Result> result;
        std::exception_ptr failure = std::move(refusal);
        if (!failure) {
            try {
                result.emplace(job());
            } catch (const std::exception&) {
                failure = std::current_exception();
            }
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
    const Withdrawal withdrawal{*this, address, Enqueue(address, std::move(work))};
    co_return co_await done.Wait();
}

} // namespace Game
