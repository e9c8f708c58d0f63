#include "server/accounts/PasswordWorker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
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

    /// Starts job 0, and returns once it holds the worker's one thread, so that all later jobs wait.
    std::unique_ptr<Outcome<int>> Hold(PasswordWorker& worker) {
        auto held = std::make_unique<Outcome<int>>(worker.Run("holder", [this] {
            mHeld.set_value();
            return Job(0)();
        }));
        mHeld.get_future().wait();
        return held;
    }

    std::vector<int> Ran;

private:
    std::promise<void> mOpen;
    std::promise<void> mHeld;
    std::shared_future<void> mGate = mOpen.get_future().share();
    std::mutex mMutex;
};

TEST(PasswordWorker, PastItsBoundTheQueueRefusesAndAJobWhoseFlowHasEndedIsNeverRun) {
    HeldJobs jobs;
    PasswordWorker worker(1, 1);
    // Each from an address of its own, so that only the bound on all of them is met.
    const auto start = [&](int number) {
        return std::make_unique<Outcome<ENetStateCode>>(StateOf(worker.Run(std::to_string(number), jobs.Job(number))));
    };

    const auto first = jobs.Hold(worker);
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
        [&] { return first->IsDone() && std::ranges::all_of(flows, [](const auto& flow) { return flow->IsDone(); }); });
    std::vector<int> expected = {0, 1};
    for (int number = 4; number <= waiting; ++number) {
        expected.push_back(number);
    }
    expected.insert(expected.end(), {101, 102});
    EXPECT_EQ(jobs.Ran, expected);
    EXPECT_TRUE(std::ranges::all_of(flows, [](const auto& flow) { return flow->Value == Success; }));
}

TEST(PasswordWorker, AddressesTakeTurnsAndAFullQueueMakesRoomForTheAddressThatHasAskedLeast) {
    PasswordWorker worker(1, 1);
    ASSERT_EQ(worker.MaxWaiting(), 8);
    ASSERT_EQ(PasswordWorker::MAX_WAITING_PER_ADDRESS, 4);
    // A job's number without its last digit is its address.
    std::map<int, std::unique_ptr<Outcome<ENetStateCode>>> flows;
    const auto start = [&](HeldJobs& jobs, std::initializer_list<int> numbers) {
        for (const int number : numbers) {
            flows[number] = std::make_unique<Outcome<ENetStateCode>>(
                StateOf(worker.Run(std::to_string(number / 10), jobs.Job(number))));
        }
    };
    const auto refusedAtOnce = [&](int number) { return flows.at(number)->IsDone(); };
    const auto stateOf = [&](int number) { return flows.at(number)->Value; };
    const NetLoop loop;
    const auto run = [&](HeldJobs& jobs, const std::unique_ptr<Outcome<int>>& held) {
        jobs.Open();
        loop.RunUntil([&] {
            return held->IsDone() && std::ranges::all_of(flows, [](const auto& flow) { return flow.second->IsDone(); });
        });
    };

    HeldJobs jobs;
    const auto held = jobs.Hold(worker);
    start(jobs, {11, 12, 13, 14, 15, 21, 22, 23, 31});
    EXPECT_TRUE(refusedAtOnce(15)) << "beyond the address's share";
    // The queue is full now. Each newcomer takes the place of the newest job of whoever holds the most, counting a
    // refusal as a place asked for: address 1 gives way first.
    start(jobs, {41, 51, 61, 71, 81, 91, 101});
    EXPECT_TRUE(refusedAtOnce(101)) << "nobody holds more than a newcomer would";
    run(jobs, held);
    EXPECT_EQ(jobs.Ran, (std::vector{0, 21, 31, 41, 51, 61, 71, 81, 91}));
    for (const int number : {11, 12, 13, 14, 15, 22, 23, 101}) {
        EXPECT_EQ(stateOf(number), FrequentOperations) << number;
    }

    // Addresses 2 and 3 have had a hash of late: their jobs wait behind those of addresses that have had none, and
    // make room for them.
    flows.clear();
    HeldJobs later;
    const auto heldAgain = later.Hold(worker);
    start(later, {24, 32, 111, 121, 131, 141, 151, 161, 171});
    run(later, heldAgain);
    EXPECT_EQ(later.Ran, (std::vector{0, 111, 121, 131, 141, 151, 161, 171, 32}));
    EXPECT_EQ(stateOf(24), FrequentOperations);
}

TEST(PasswordWorker, HashesSideBySideWithinABudgetOfMemory) {
    // Cost, cores, threads: a hash takes 2^cost KiB, and 256 MiB hold four at 16.
    const std::tuple<uint8_t, uint32_t, int32_t> rules[] = {{16, 64, 4}, {16, 6, 3},   {14, 64, 16}, {20, 64, 1},
                                                            {63, 64, 1}, {255, 64, 1}, {1, 0, 1},    {1, 1, 1}};
    for (const auto& [cost, cores, threads] : rules) {
        EXPECT_EQ(PasswordWorker::ThreadsFor(cost, cores), threads) << int{cost} << " on " << cores << " cores";
    }

    PasswordWorker worker(1, 2);
    std::mutex mutex;
    std::condition_variable arrived;
    int begun = 0;
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++begun;
        arrived.notify_all();
        // Bounded only so that a worker of one thread fails here rather than hangs.
        return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return begun == 2; });
    };
    // From one address, which does not keep its jobs from running side by side.
    const Outcome<bool> one(worker.Run("one", meet));
    const Outcome<bool> other(worker.Run("one", meet));
    const NetLoop loop;
    loop.RunUntil([&] { return one.IsDone() && other.IsDone(); });
    EXPECT_EQ(one.Value, true) << "each job waited for the other to begin";
    EXPECT_EQ(other.Value, true);

    const Secrets::Hash hash = loop.Await(worker.Hash("one", "open sesame"));
    EXPECT_TRUE(loop.Await(worker.Verify("one", "open sesame", hash)));
    EXPECT_FALSE(loop.Await(worker.Verify("one", "open sesame!", hash)));
}

} // namespace
