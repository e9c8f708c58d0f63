#include "server/accounts/PasswordWorker.h"

#include <limits>

namespace Game {

PasswordWorker::PasswordWorker(uint8_t cost)
    : mCost(cost), mThread([this] {
          while (!mIsStopping) {
              mJobs.WaitForWork(std::numeric_limits<int32_t>::max());
              mJobs.RunPosted();
          }
      }) {}

PasswordWorker::~PasswordWorker() {
    mIsStopping = true;
    mJobs.Wake();
    mThread.join();
}

template <class Job>
Quarn::Task<std::invoke_result_t<Job>> PasswordWorker::Run(Job job) {
    const Quarn::CompletionSource<std::invoke_result_t<Job>> done;
    mJobs.Post([this, job = std::move(job), done, owner = Quarn::SynchronizationContext::Current()] {
        if (mIsStopping) {
            return;
        }
        try {
            owner->Post([done, result = job()] { done.SetResult(result); });
        } catch (const std::exception&) {
            owner->Post([done, failure = std::current_exception()] { done.SetException(failure); });
        }
    });
    return done.Wait();
}

Quarn::Task<Secrets::Hash> PasswordWorker::Hash(std::string password) {
    return Run([password = std::move(password), cost = mCost] { return Secrets::HashPassword(password, cost); });
}

Quarn::Task<bool> PasswordWorker::Verify(std::string password, Secrets::Hash hash) {
    return Run(
        [password = std::move(password), hash = std::move(hash)] { return Secrets::IsPassword(password, hash); });
}

} // namespace Game
