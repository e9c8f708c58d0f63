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

} // namespace

int32_t PasswordWorker::ThreadsFor(uint8_t cost) {
    const auto halfTheCores = static_cast<int32_t>(std::thread::hardware_concurrency() / 2);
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

Quarn::Task<Secrets::Hash> PasswordWorker::Hash(std::string password) {
    return Run([password = std::move(password), cost = mCost] { return Secrets::HashPassword(password, cost); });
}

Quarn::Task<bool> PasswordWorker::Verify(std::string password, Secrets::Hash hash) {
    return Run(
        [password = std::move(password), hash = std::move(hash)] { return Secrets::IsPassword(password, hash); });
}

uint64_t PasswordWorker::Enqueue(std::function<void()> work) {
    uint64_t id = 0;
    {
        const std::lock_guard lock(mMutex);
        // Waiting longer would outlast the client's patience, and every waiting job holds its request's memory.
        Require(mWaiting.size() < mMaxWaiting, ENetStateCode::FrequentOperations,
                "\nThe server is busy with other logins.");
        id = ++mLastId;
        mWaiting.push_back({id, std::move(work)});
    }
    mWakeUp.notify_one();
    return id;
}

void PasswordWorker::Withdraw(uint64_t id) {
    const std::lock_guard lock(mMutex);
    const auto found = std::ranges::find(mWaiting, id, &Waiting::Id);
    if (found != mWaiting.end()) {
        mWaiting.erase(found);
    }
}

void PasswordWorker::Serve() {
    while (true) {
        std::function<void()> work;
        {
            std::unique_lock lock(mMutex);
            mWakeUp.wait(lock, [this] { return mIsStopping || !mWaiting.empty(); });
            if (mIsStopping) {
                return;
            }
            work = std::move(mWaiting.front().Work);
            mWaiting.pop_front();
        }
        work();
    }
}

} // namespace Game
