#pragma once

#include <compare>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Task.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/PeerLedger.h"
#include "server/Secrets.h"

namespace Game {

/// Hashes passwords on a few threads of its own: scrypt is slow and hungry for memory on purpose, and rooms must not
/// wait for it. Every job comes from an address, and the addresses take turns on a clock of the worker's, which
/// stands at the turn of the job begun last. Each ask, a job queued or refused, takes the later of its address's turn
/// and the clock, and moves the address's turn one past that. The job of the earliest turn runs first; among equals,
/// that of the address which had asked least lately, and within an address the oldest. So an address that asks once
/// goes before every address that has asked in this turn already, and one that asks again at once after every answer
/// runs ahead of the clock and waits behind the others, until it stops and the clock catches up with it. The waiting
/// jobs are bounded: once they are full, a newcomer takes the place of the job that would run last if that would run
/// after its own: of a later turn, or of an equal one from an address that had asked more lately. A job whose flow has
/// ended, as a session's does when its link closes, leaves the queue at once and is never run.
///
/// The turn of each address is kept in the ledger, with what else it costs the server; the ledger's lock is taken
/// within the worker's, never the other way.
class PasswordWorker {
public:
    /// How many turns an address may run ahead of the clock: more than a household asks for in a few rounds of
    /// logging in together, so that an address which asks again at once after every refusal stays behind it; no more,
    /// since one that has stopped is even again only once every address that asks has had as many turns.
    static constexpr uint64_t MAX_LEAD = 32;

    /// Half the cores, so that the loop and the rooms keep theirs, and no more than a fixed budget of memory allows at
    /// the cost; at least one.
    static int32_t ThreadsFor(uint8_t cost, uint32_t cores = std::thread::hardware_concurrency());

    PasswordWorker(PeerLedger& ledger, uint8_t cost, int32_t threads);
    PasswordWorker(const PasswordWorker&) = delete;
    PasswordWorker& operator=(const PasswordWorker&) = delete;
    ~PasswordWorker();

    /// The jobs that may wait, from all addresses together.
    size_t MaxWaiting() const { return mMaxWaiting; }

    Quarn::Task<Secrets::Hash> Hash(std::string address, std::string password);
    Quarn::Task<bool> Verify(std::string address, std::string password, Secrets::Hash hash);

    /// Runs `job` on one of the threads, in the turn of `address`, and resumes the flow on its own thread with the
    /// result or the failure. Throws a `Refusal` at once when the queue has no place for the job, and later when a job
    /// of an earlier turn takes its place.
    template <class Job>
    Quarn::Task<std::invoke_result_t<Job>> Run(std::string address, Job job);

private:
    /// Runs the job, or with a failure given, ends its flow with that instead.
    using Work = std::function<void(std::exception_ptr refusal)>;

    /// Where a job waits: by its turn, then by its address's ask before it, then by its own ask.
    struct Place {
        uint64_t Turn = 0;
        uint64_t AskBefore = 0;
        uint64_t Ask = 0;

        auto operator<=>(const Place&) const = default;
    };

    struct Waiting {
        std::string Address;
        Work Job;
    };
    using Queue = std::map<Place, Waiting>;

    /// Takes the job out of the queue unless a thread has begun it; the flow that waited for it has ended.
    struct Withdrawal {
        ~Withdrawal() { Worker.Withdraw(Where); }

        PasswordWorker& Worker;
        Place Where;
    };

    Place Enqueue(const std::string& address, Work job);
    Place Ask(const std::string& address);
    void Withdraw(Place place);
    Work Take(Queue::iterator waiting);
    void Advance(uint64_t turn);
    void Serve();

    PeerLedger& mLedger;
    const uint8_t mCost;
    const size_t mMaxWaiting;
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    Queue mQueue;
    /// The turn of the job begun last.
    uint64_t mClock = 0;
    /// Each address whose turn is not yet 0, by its turn when last looked at, which the clock must reach first.
    std::multimap<uint64_t, std::string> mLeads;
    uint64_t mLastAsk = 0;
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
    const Withdrawal withdrawal{*this, Enqueue(address, std::move(work))};
    co_return co_await done.Wait();
}

} // namespace Game
