#include "server/accounts/PasswordWorker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "server/Refusal.h"
#include "tests/support/NetLoop.h"

namespace {

using namespace Game;
using Testing::NetLoop;
using Testing::Outcome;
using enum ENetStateCode;

Quarn::Task<ENetStateCode> StateOf(Quarn::Task<int> job) {
    try {
        co_await job;
        co_return Success;
    } catch (const Refusal& refusal) {
        co_return refusal.Code;
    }
}

/// Jobs that hold the worker's threads until the gate opens, and note the order in which they ran.
class HeldJobs {
public:
    auto Job(int number) {
        return [this, number] {
            mGate.wait();
            const std::lock_guard lock(mMutex);
            Ran.push_back(number);
            return number;
        };
    }

    void Open() { mOpen.set_value(); }

    std::vector<int> Ran;

private:
    std::promise<void> mOpen;
    std::shared_future<void> mGate = mOpen.get_future().share();
    std::mutex mMutex;
};

TEST(PasswordWorker, PastItsBoundTheQueueRefusesAndAJobWhoseFlowHasEndedIsNeverRun) {
    HeldJobs jobs;
    PasswordWorker worker(1, 1);
    const auto start = [&](int number) {
        return std::make_unique<Outcome<ENetStateCode>>(StateOf(worker.Run(jobs.Job(number))));
    };

    // The first holds the thread, so that all the others wait.
    std::promise<void> begun;
    const Outcome<int> first(worker.Run([&] {
        begun.set_value();
        return jobs.Job(0)();
    }));
    begun.get_future().wait();
    const int waiting = static_cast<int>(worker.MaxWaiting());
    std::vector<std::unique_ptr<Outcome<ENetStateCode>>> flows;
    for (int number = 1; number <= waiting; ++number) {
        flows.push_back(start(number));
    }
    const auto refused = start(100);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Value, FrequentOperations);

    // As when their links close: the places they leave are free at once.
    flows[1].reset();
    flows[2].reset();
    std::erase(flows, nullptr);
    flows.push_back(start(101));
    flows.push_back(start(102));

    jobs.Open();
    const NetLoop loop;
    loop.RunUntil(
        [&] { return first.IsDone() && std::ranges::all_of(flows, [](const auto& flow) { return flow->IsDone(); }); });
    std::vector<int> expected = {0, 1};
    for (int number = 4; number <= waiting; ++number) {
        expected.push_back(number);
    }
    expected.insert(expected.end(), {101, 102});
    EXPECT_EQ(jobs.Ran, expected);
    EXPECT_TRUE(std::ranges::all_of(flows, [](const auto& flow) { return flow->Value == Success; }));
}

TEST(PasswordWorker, HashesSideBySideWithinABudgetOfMemory) {
    EXPECT_EQ(PasswordWorker::ThreadsFor(20), 1) << "a hash takes 1 GiB at that cost";
    EXPECT_LE(PasswordWorker::ThreadsFor(16), 4);

    PasswordWorker worker(1, 2);
    std::mutex mutex;
    std::condition_variable arrived;
    int begun = 0;
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++begun;
        arrived.notify_all();
        // Bounded only so that a worker of one thread fails here rather than hangs.
        return arrived.wait_for(lock, std::chrono::minutes(1), [&] { return begun == 2; });
    };
    const Outcome<bool> one(worker.Run(meet));
    const Outcome<bool> other(worker.Run(meet));
    const NetLoop loop;
    loop.RunUntil([&] { return one.IsDone() && other.IsDone(); });
    EXPECT_TRUE(one.Value && other.Value);

    const Secrets::Hash hash = loop.Await(worker.Hash("open sesame"));
    EXPECT_TRUE(loop.Await(worker.Verify("open sesame", hash)));
    EXPECT_FALSE(loop.Await(worker.Verify("open sesame!", hash)));
}

} // namespace
