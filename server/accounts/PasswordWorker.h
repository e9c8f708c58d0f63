#pragma once

#include <atomic>
#include <thread>

#include "base/Task.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/Secrets.h"

namespace Game {

/// Hashes passwords on a thread of its own, one at a time: scrypt is slow on purpose, and rooms must not wait for it.
class PasswordWorker {
public:
    explicit PasswordWorker(uint8_t cost);
    ~PasswordWorker();

    Quarn::Task<Secrets::Hash> Hash(std::string password);
    Quarn::Task<bool> Verify(std::string password, Secrets::Hash hash);

private:
    template <class Job>
    Quarn::Task<std::invoke_result_t<Job>> Run(Job job);

    const uint8_t mCost;
    std::atomic<bool> mIsStopping = false;
    Quarn::SynchronizationContext mJobs{std::thread::id()};
    std::thread mThread;
};

} // namespace Game
