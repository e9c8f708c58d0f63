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
/// How far back an address's asking counts against it, in queues' worth of jobs begun or refused at once: enough that
/// each of many addresses that ask again at once after every refusal has a count well above a player's, even while
/// their refusals fill it within a fraction of a second.
constexpr size_t REMEMBERED_QUEUES = 16;

constexpr const char* BUSY = "\nThe server is busy with other logins.";

} // namespace

int32_t PasswordWorker::ThreadsFor(uint8_t cost, uint32_t cores) {
    const auto halfTheCores = static_cast<int32_t>(cores / 2);
    // A hash takes 2^cost KiB.
    const uint64_t affordable = cost + KIB_SHIFT < 64 ? MEMORY_BUDGET >> (cost + KIB_SHIFT) : 0;
    return std::max(static_cast<int32_t>(std::min<uint64_t>(halfTheCores, affordable)), 1);
}

PasswordWorker::PasswordWorker(uint8_t cost, int32_t threads)
    : mCost(cost), mMaxWaiting(MAX_WAITING_PER_THREAD * static_cast<size_t>(std::max(threads, 1))) {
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

uint64_t PasswordWorker::Enqueue(const std::string& address, Work job) {
    std::optional<Work> displaced;
    uint64_t id = 0;
    {
        const std::lock_guard lock(mMutex);
        const auto share = mShares.try_emplace(address).first;
        // Waiting longer would outlast the client's patience, and every waiting job holds its request's memory.
        const bool isWithinShare = share->second.Jobs.size() < MAX_WAITING_PER_ADDRESS;
        if (isWithinShare && mWaiting >= mMaxWaiting) {
            displaced = Displace(share->second);
        }
        if (!isWithinShare || mWaiting >= mMaxWaiting) {
            // Whoever asks again at once after a refusal asks for more than a place in turn.
            Remember(share);
            throw Refusal(ENetStateCode::FrequentOperations, BUSY);
        }
        id = ++mLastId;
        share->second.Jobs.push_back({id, std::move(job)});
        ++mWaiting;
        if (share->second.Jobs.size() == 1) {
            // Ahead of the addresses that have asked more of late, so that one that comes seldom waits behind few
            // hashes however many addresses are waiting; among equals, last.
            mTurns.insert(
                std::ranges::find_if(
                    mTurns, [&](Shares::iterator other) { return other->second.Recent > share->second.Recent; }),
                share);
        }
    }
    if (displaced) {
        (*displaced)(std::make_exception_ptr(Refusal(ENetStateCode::FrequentOperations, BUSY)));
    }
    mWakeUp.notify_one();
    return id;
}

std::optional<PasswordWorker::Work> PasswordWorker::Displace(const Share& newcomer) {
    const auto claim = [](const Share& share) { return share.Jobs.size() + share.Recent; };
    const auto greediest =
        std::ranges::max_element(mTurns, {}, [&](Shares::iterator share) { return claim(share->second); });
    // Only from a claim that stays above the newcomer's, or two addresses would take each other's places for ever.
    if (greediest == mTurns.end() || claim((*greediest)->second) < claim(newcomer) + 2) {
        return std::nullopt;
    }
    std::deque<Waiting>& jobs = (*greediest)->second.Jobs;
    Work job = std::move(jobs.back().Job);
    jobs.pop_back();
    --mWaiting;
    if (jobs.empty()) {
        const Shares::iterator share = *greediest;
        mTurns.erase(greediest);
        Forget(share);
    }
    return job;
}

void PasswordWorker::Withdraw(const std::string& address, uint64_t id) {
    const std::lock_guard lock(mMutex);
    const auto share = mShares.find(address);
    if (share == mShares.end()) {
        return;
    }
    std::deque<Waiting>& jobs = share->second.Jobs;
    const auto found = std::ranges::find(jobs, id, &Waiting::Id);
    if (found == jobs.end()) {
        return;
    }
    jobs.erase(found);
    --mWaiting;
    if (jobs.empty()) {
        std::erase(mTurns, share);
        Forget(share);
    }
}

void PasswordWorker::Remember(Shares::iterator share) {
    ++share->second.Recent;
    mRecent.push_back(share);
    if (mRecent.size() > REMEMBERED_QUEUES * mMaxWaiting) {
        const Shares::iterator oldest = mRecent.front();
        mRecent.pop_front();
        --oldest->second.Recent;
        Forget(oldest);
    }
}

void PasswordWorker::Forget(Shares::iterator share) {
    if (share->second.Jobs.empty() && share->second.Recent == 0) {
        mShares.erase(share);
    }
}

void PasswordWorker::Serve() {
    while (true) {
        Work job;
        {
            std::unique_lock lock(mMutex);
            mWakeUp.wait(lock, [this] { return mIsStopping || !mTurns.empty(); });
            if (mIsStopping) {
                return;
            }
            const Shares::iterator share = mTurns.front();
            mTurns.pop_front();
            std::deque<Waiting>& jobs = share->second.Jobs;
            job = std::move(jobs.front().Job);
            jobs.pop_front();
            --mWaiting;
            if (!jobs.empty()) {
                mTurns.push_back(share);
            }
            Remember(share);
        }
        job(nullptr);
    }
}

} // namespace Game
