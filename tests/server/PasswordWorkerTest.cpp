#include "server/accounts/PasswordWorker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "server/PeerLedger.h"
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
    const auto ledger = PeerLedger::Create({});
    PasswordWorker worker(*ledger, 1, 1);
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
    const auto ledger = PeerLedger::Create({});
    PasswordWorker worker(*ledger, 1, 1);
    ASSERT_EQ(worker.MaxWaiting(), 8);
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
    // Address 1 may fill the queue with address 2 while nobody else asks.
    start(jobs, {11, 12, 13, 14, 15, 21, 22, 23});
    // The queue is full now. Each newcomer takes the place of the job of the latest turn, the newest among equals:
    // address 1, which has asked most, gives way first.
    start(jobs, {31, 41, 51, 61, 71, 81, 91, 101});
    EXPECT_FALSE(refusedAtOnce(81));
    EXPECT_TRUE(refusedAtOnce(91)) << "nobody waits for a later turn than a newcomer's";
    EXPECT_TRUE(refusedAtOnce(101));
    run(jobs, held);
    EXPECT_EQ(jobs.Ran, (std::vector{0, 11, 21, 31, 41, 51, 61, 71, 81}));
    for (const int number : {12, 13, 14, 15, 22, 23, 91, 101}) {
        EXPECT_EQ(stateOf(number), FrequentOperations) << number;
    }

    // Address 3 asked once and has had its hash: it is even again with the addresses never seen. The jobs of one
    // address take turns with those of others, and address 1, which has asked most, makes room first.
    flows.clear();
    HeldJobs later;
    const auto heldAgain = later.Hold(worker);
    start(later, {16, 32, 111, 112, 113, 121, 122, 131, 141});
    run(later, heldAgain);
    EXPECT_EQ(later.Ran, (std::vector{0, 32, 111, 121, 131, 141, 112, 122, 113}));
    EXPECT_EQ(stateOf(16), FrequentOperations);
}

/// Jobs that end one at a time, as the test steps, so that a flood may ask again between two hashes as it would.
class SteppedJobs {
public:
    auto Job(int number) {
        return [this, number] {
            std::unique_lock lock(mMutex);
            mBegun.push_back(number);
            mChanged.notify_all();
            mChanged.wait(lock, [&] { return mMayEnd > 0; });
            --mMayEnd;
            return number;
        };
    }

    /// Returns once `count` jobs have begun. Bounded only so that a queue left empty fails rather than hangs.
    void WaitForBegun(size_t count) {
        std::unique_lock lock(mMutex);
        if (!mChanged.wait_for(lock, std::chrono::seconds(30), [&] { return mBegun.size() >= count; })) {
            throw Quarn::AssertionError("no job waited for the worker");
        }
    }

    /// Lets the job that runs end, returns once the worker has begun the next, and says which ended.
    int Step() {
        size_t begun = 0;
        int ended = 0;
        {
            const std::lock_guard lock(mMutex);
            begun = mBegun.size();
            ended = mBegun.back();
            ++mMayEnd;
            mChanged.notify_all();
        }
        WaitForBegun(begun + 1);
        return ended;
    }

    void EndAll() {
        const std::lock_guard lock(mMutex);
        mMayEnd = std::numeric_limits<int>::max();
        mChanged.notify_all();
    }

    bool HasBegun(int number) {
        const std::lock_guard lock(mMutex);
        return std::ranges::find(mBegun, number) != mBegun.end();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<int> mBegun;
    int mMayEnd = 0;
};

/// Links that ask for hashes against a worker of one thread, whose hashes end only as the test steps. A link of the
/// flood asks again at once after every answer.
class Flood {
public:
    Flood(int addresses, int linksEach) {
        for (int number = 0; number < addresses * linksEach; ++number) {
            mLinks[number] = {.Address = "flood " + std::to_string(number / linksEach), .IsFlooding = true};
        }
        // Alone, so that it holds the thread before any other asks.
        Start(0);
        mJobs.WaitForBegun(1);
        AskAgain();
    }

    ~Flood() {
        for (auto& [number, link] : mLinks) {
            link.IsFlooding = false;
        }
        mJobs.EndAll();
        mLoop.RunUntil(
            [&] { return std::ranges::all_of(mLinks, [](const auto& link) { return link.second.Flow->IsDone(); }); });
    }

    size_t MaxWaiting() const { return mWorker.MaxWaiting(); }

    /// Asks once from `address`, a link each, and says their numbers.
    std::vector<int> Ask(const std::string& address, int links) {
        std::vector<int> numbers;
        for (int link = 0; link < links; ++link) {
            const int number = mLinks.rbegin()->first + 1;
            mLinks[number] = {.Address = address};
            Start(number);
            numbers.push_back(number);
        }
        return numbers;
    }

    uint64_t TurnOf(const std::string& address) const {
        return mLedger->WithAddress(address, [](const PeerLedger::AddressCosts& costs) { return costs.Hash.Turn; });
    }

    bool IsAnswered(int number) const { return mLinks.at(number).Flow->IsDone(); }

    void Quieten(const std::string& address) {
        for (auto& [number, link] : mLinks) {
            link.IsFlooding &= link.Address != address;
        }
    }

    /// Ends one hash at a time, and after each the flood asks again.
    void Step(size_t hashes) {
        for (size_t hash = 0; hash < hashes; ++hash) {
            const int ended = mJobs.Step();
            mLoop.RunUntil([&] { return IsAnswered(ended); });
            AskAgain();
        }
    }

    /// How many hashes end before every one of `numbers` has begun.
    size_t HashesUntilBegun(const std::vector<int>& numbers) {
        size_t hashes = 0;
        for (; hashes < 4 * MaxWaiting() &&
               !std::ranges::all_of(numbers, [&](int number) { return mJobs.HasBegun(number); });
             ++hashes) {
            Step(1);
        }
        return hashes;
    }

private:
    struct Link {
        std::string Address;
        bool IsFlooding = false;
        std::unique_ptr<Outcome<ENetStateCode>> Flow;
    };

    void Start(int number) {
        Link& link = mLinks.at(number);
        link.Flow = std::make_unique<Outcome<ENetStateCode>>(StateOf(mWorker.Run(link.Address, mJobs.Job(number))));
    }

    /// Those refused ask many times a hash, and take a place that has come free before a link whose hash has just
    /// ended can. Once its address's turn leads the clock as far as it may, asking again changes nothing.
    void AskAgain() {
        Quarn::SynchronizationContext::Current()->RunPosted();
        for (const bool isRefused : {true, false}) {
            for (auto& [number, link] : mLinks) {
                if (!link.IsFlooding ||
                    (link.Flow && (!link.Flow->IsDone() || (link.Flow->Value != Success) != isRefused))) {
                    continue;
                }
                uint64_t turn = 0;
                uint64_t asks = 0;
                do {
                    turn = TurnOf(link.Address);
                    Start(number);
                } while (link.Flow->IsDone() && TurnOf(link.Address) != turn && ++asks <= PasswordWorker::MAX_LEAD);
            }
        }
    }

    SteppedJobs mJobs;
    const std::shared_ptr<PeerLedger> mLedger = PeerLedger::Create({});
    PasswordWorker mWorker{*mLedger, 1, 1};
    const NetLoop mLoop;
    std::map<int, Link> mLinks;
};

TEST(PasswordWorker, AnAddressThatAsksSeldomGetsAPlaceAndSoonItsHashHoweverTheFloodIsSpread) {
    struct Case {
        const char* Load;
        int Addresses;
        int LinksEach;
        /// How many ask at once from one address of their own.
        int Household;
    };
    const Case cases[] = {
        {"100 addresses of a link", 100, 1, 1},
        {"a household, two addresses of 32 links", 2, 32, 5},
    };
    for (const auto& [load, addresses, linksEach, household] : cases) {
        SCOPED_TRACE(load);
        Flood flood(addresses, linksEach);
        flood.Step(4 * flood.MaxWaiting());

        const std::vector<int> logins = flood.Ask("household", household);
        for (const int login : logins) {
            EXPECT_FALSE(flood.IsAnswered(login)) << "refused at once";
        }
        const size_t waited = flood.HashesUntilBegun(logins);
        EXPECT_LE(waited, 2 * household);

        // An address of the flood that has been refused again and again, and then stops, is even again once each
        // address that holds a place has had as many turns as it led by.
        const std::string stopped = "flood " + std::to_string(addresses - 1);
        flood.Quieten(stopped);
        flood.Step((PasswordWorker::MAX_LEAD + 1) * (flood.MaxWaiting() + 1));
        EXPECT_EQ(flood.TurnOf(stopped), 0) << "the ledger still keeps what it asked";
        const std::vector<int> back = flood.Ask(stopped, 1);
        EXPECT_FALSE(flood.IsAnswered(back[0])) << "refused at once";
        const size_t backWaited = flood.HashesUntilBegun(back);
        EXPECT_LE(backWaited, 2);
    }
}

TEST(PasswordWorker, HashesSideBySideWithinABudgetOfMemory) {
    // Cost, cores, threads: a hash takes 2^cost KiB, and 256 MiB hold four at 16.
    const std::tuple<uint8_t, uint32_t, int32_t> rules[] = {{16, 64, 4}, {16, 6, 3},   {14, 64, 16}, {20, 64, 1},
                                                            {63, 64, 1}, {255, 64, 1}, {1, 0, 1},    {1, 1, 1}};
    for (const auto& [cost, cores, threads] : rules) {
        EXPECT_EQ(PasswordWorker::ThreadsFor(cost, cores), threads) << int{cost} << " on " << cores << " cores";
    }

    const auto ledger = PeerLedger::Create({});
    PasswordWorker worker(*ledger, 1, 2);
    std::mutex mutex;
    std::condition_variable arrived;
    int begun = 0;
    size_t heldWhileBothRan = 0;
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++begun;
        arrived.notify_all();
        // Bounded only so that a worker of one thread fails here rather than hangs.
        const bool haveMet = arrived.wait_for(lock, std::chrono::seconds(30), [&] { return begun == 2; });
        heldWhileBothRan = std::max(heldWhileBothRan, ledger->HeldBytes());
        return haveMet;
    };
    // From one address, which does not keep its jobs from running side by side.
    const Outcome<bool> one(worker.Run("one", meet));
    const Outcome<bool> other(worker.Run("one", meet));
    const NetLoop loop;
    loop.RunUntil([&] { return one.IsDone() && other.IsDone(); });
    EXPECT_EQ(one.Value, true) << "each job waited for the other to begin";
    EXPECT_EQ(other.Value, true);
    EXPECT_EQ(heldWhileBothRan, 2 * (size_t{1} << 11)) << "a running hash of cost 1 counts its 2 KiB";
    loop.RunUntil([&] { return ledger->HeldBytes() == 0; });

    const Secrets::Hash hash = loop.Await(worker.Hash("one", "open sesame"));
    EXPECT_TRUE(loop.Await(worker.Verify("one", "open sesame", hash)));
    EXPECT_FALSE(loop.Await(worker.Verify("one", "open sesame!", hash)));
}

} // namespace
