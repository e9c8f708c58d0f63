#include "server/accounts/PasswordWorker.h"

#include <algorithm>

#include "server/Refusal.h"

namespace Game {

namespace {

/// What all the threads together may spend on hashes at once: four at the default cost.
constexpr uint64_t MEMORY_BUDGET = uint64_t{256} << 20;
constexpr int32_t KIB_SHIFT = 10;
/// A job waits for at most this many hashes before its own, 2 to 3 s at the default cost, so that a login is answered
/// within the client's time-out of 5 s or refused at once.
constexpr size_t MAX_WAITING_PER_THREAD = 8;
/// A hash takes 2^cost KiB; none is possible past what a size counts.
uint64_t ScratchBytes(uint8_t cost) {
    return cost + KIB_SHIFT < 64 ? uint64_t{1} << (cost + KIB_SHIFT) : 0;
}

constexpr const char* BUSY = "\nThe server is busy with other logins.";

} // namespace

int32_t PasswordWorker::ThreadsFor(uint8_t cost, uint32_t cores) {
    const auto halfTheCores = static_cast<int32_t>(cores / 2);
    const uint64_t scratch = ScratchBytes(cost);
    const uint64_t affordable = scratch != 0 ? MEMORY_BUDGET / scratch : 0;
    return std::max(static_cast<int32_t>(std::min<uint64_t>(halfTheCores, affordable)), 1);
}

PasswordWorker::PasswordWorker(PeerLedger& ledger, uint8_t cost, int32_t threads)
    : mLedger(ledger), mCost(cost), mMaxWaiting(MAX_WAITING_PER_THREAD * static_cast<size_t>(std::max(threads, 1))) {
    for (int32_t thread = 0; thread < threads; ++thread) {
        mThreads.emplace_back([this] { Serve(); });
    }
}

PasswordWorker::~PasswordWorker() {
    {
        const std::lock_guard lock(mMutex);
        mIsStopping = true;
    }
    mWakeUp.notify_all();
    for (std::thread& thread : mThreads) {
        thread.join();
    }
}

Quarn::Task<Secrets::Hash> PasswordWorker::Hash(std::string address, std::string password) {
    return Run(std::move(address),
               [password = std::move(password), cost = mCost] { return Secrets::HashPassword(password, cost); });
}

Quarn::Task<bool> PasswordWorker::Verify(std::string address, std::string password, Secrets::Hash hash) {
    return Run(std::move(address), [password = std::move(password), hash = std::move(hash)] {
        return Secrets::IsPassword(password, hash);
    });
}

PasswordWorker::Place PasswordWorker::Enqueue(const std::string& address, Work job) {
    std::optional<Work> displaced;
    Place place;
    {
        const std::lock_guard lock(mMutex);
        place = Ask(address);
        // Waiting longer would outlast the client's patience, and every waiting job holds its request's memory.
        if (mQueue.size() >= mMaxWaiting) {
            const auto latest = std::prev(mQueue.end());
            // Only from a job that would be served after the newcomer: of an equal turn, that of an address that had
            // asked more lately. Its address's next ask comes a turn later, so no two take each other's places for
            // ever.
            if (latest->first < place) {
                throw Refusal(ENetStateCode::FrequentOperations, BUSY);
            }
            displaced = Take(latest);
        }
        mQueue.emplace(place, Waiting{address, std::move(job)});
        mLedger.WithAddress(address, [](PeerLedger::AddressCosts& costs) { ++costs.Hash.Waiting; });
    }
    if (displaced) {
        (*displaced)(std::make_exception_ptr(Refusal(ENetStateCode::FrequentOperations, BUSY)));
    }
    mWakeUp.notify_one();
    return place;
}

PasswordWorker::Place PasswordWorker::Ask(const std::string& address) {
    return mLedger.WithAddress(address, [&](PeerLedger::AddressCosts& costs) {
        PeerLedger::Hashing& hashing = costs.Hash;
        if (hashing.Turn == 0) {
            mLeads.emplace(mClock + 1, address);
        }
        const Place place{.Turn = std::min(std::max(hashing.Turn, mClock), mClock + MAX_LEAD),
                          .AskBefore = hashing.LastAsk,
                          .Ask = ++mLastAsk};
        // A refusal counts as much as a job: whoever asks again at once after one asks for more than a place in turn.
        hashing.Turn = place.Turn + 1;
        hashing.LastAsk = place.Ask;
        return place;
    });
}

void PasswordWorker::Withdraw(Place place) {
    const std::lock_guard lock(mMutex);
    if (const auto waiting = mQueue.find(place); waiting != mQueue.end()) {
        Take(waiting);
    }
}

PasswordWorker::Work PasswordWorker::Take(Queue::iterator waiting) {
    mLedger.WithAddress(waiting->second.Address, [](PeerLedger::AddressCosts& costs) { --costs.Hash.Waiting; });
    Work job = std::move(waiting->second.Job);
    mQueue.erase(waiting);
    return job;
}

void PasswordWorker::Advance(uint64_t turn) {
    mClock = std::max(mClock, turn);
    // An address whose turn the clock has reached is even with one never seen, and the ledger may forget it.
    while (!mLeads.empty() && mLeads.begin()->first <= mClock) {
        const std::string address = std::move(mLeads.begin()->second);
        mLeads.erase(mLeads.begin());
        mLedger.WithAddress(address, [&](PeerLedger::AddressCosts& costs) {
            if (costs.Hash.Turn <= mClock) {
                costs.Hash.Turn = 0;
            } else {
                mLeads.emplace(costs.Hash.Turn, address);
            }
        });
    }
}

void PasswordWorker::Serve() {
    while (true) {
        Work job;
        {
            std::unique_lock lock(mMutex);
            mWakeUp.wait(lock, [this] { return mIsStopping || !mQueue.empty(); });
            if (mIsStopping) {
                return;
            }
            const auto earliest = mQueue.begin();
            Advance(earliest->first.Turn);
            job = Take(earliest);
        }
        const auto scratch = static_cast<int64_t>(ScratchBytes(mCost));
        mLedger.CountHashing(scratch);
        job(nullptr);
        mLedger.CountHashing(-scratch);
    }
}

} // namespace Game
