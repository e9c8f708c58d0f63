/*
 * Pins down how coroutine flows start, wait, fail and end. A scope runs a flow at once up to its
 * first unfinished wait, and completing a source resumes its waiters inside that same call. No
 * threads or pauses are therefore needed, and a string that the flows append to shows what ran and
 * in which order.
 */
#include "base/Task.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace Quarn {
namespace {

// The source is taken by value, so the coroutine owns a copy. Copies share one outcome, since the
// tests complete the original.
Task<int> Doubled(CompletionSource<int> source) {
    co_return 2 * co_await source.Wait();
}

// Turns only a FormatError into text; other failures pass on to whoever waits. The trace is held
// by reference and must outlive the flow.
Task<> Append(CompletionSource<int> source, std::string& trace) {
    try {
        trace += std::to_string(co_await Doubled(source));
    } catch (const FormatError& error) {
        trace += error.what();
    }
}

// The token is kept in the coroutine's frame, so its use count tells whether that frame still
// exists.
Task<> Await(Task<> task, std::string& trace, [[maybe_unused]] std::shared_ptr<int> token = nullptr) {
    co_await task;
    trace += "!";
}

TEST(Task, ResultsAndFailuresReachEveryWaiterAndTheFirstOutcomeHolds) {
    TaskScope scope;
    std::string trace;
    const CompletionSource<int> good;
    const CompletionSource<int> bad;
    scope.Start(Append(good, trace));
    scope.Start(Append(good, trace));
    scope.Start(Append(bad, trace));
    EXPECT_EQ(trace, "");

    good.SetResult(2);
    good.SetResult(3);
    bad.SetException(std::make_exception_ptr(FormatError("bad")));
    scope.Start(Append(good, trace));
    // The two waiters give 4 each, the third catches the failure, and the late one gets 2 * 2 = 4
    // at once. The second result, 3, was ignored.
    EXPECT_EQ(trace, "44bad4");
    EXPECT_TRUE(scope.IsIdle());
}

TEST(Task, AFlowEndsWithItsScopeAndReleasesItsLocals) {
    std::string trace;
    const CompletionSource<int> source;
    const auto token = std::make_shared<int>();
    {
        TaskScope scope;
        scope.Start(Await(WhenAll(Append(source, trace), Append(source, trace)), trace, token));
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    // The scope has destroyed the waiting flows, so completing the source must resume nothing.
    source.SetResult(1);
    EXPECT_EQ(trace, "");
}

Task<> EndOwner(std::unique_ptr<TaskScope>& owner, CompletionSource<> first, CompletionSource<> second,
                std::string& trace) {
    co_await first.Wait();
    // Destroys the scope that holds this very coroutine while it runs. The frame has to survive
    // until the next wait, as the following lines still use it.
    owner.reset();
    trace += "ran on";
    co_await second.Wait();
    trace += " and resumed";
}

TEST(Task, AFlowThatEndsItsOwnerRunsToItsNextWaitAlsoAsABranch) {
    for (const bool isBranch : {false, true}) {
        auto owner = std::make_unique<TaskScope>();
        std::string trace;
        const CompletionSource<> first;
        const CompletionSource<> second;
        Task<> flow = EndOwner(owner, first, second, trace);
        // Wrapped in WhenAll, the flow is no longer held by the scope directly, and its end must
        // be just as orderly.
        owner->Start(isBranch ? WhenAll(std::move(flow)) : std::move(flow));
        // Waits on the same source behind the flow that ends the owner. It must be dropped with
        // the scope, so no exclamation mark appears.
        owner->Start(Await(first.Wait(), trace));

        first.SetResult();
        second.SetResult();
        EXPECT_EQ(trace, "ran on");
    }
}

TEST(Task, WhenAllWaitsForTheLastTask) {
    TaskScope scope;
    std::string trace;
    const CompletionSource<int> first;
    const CompletionSource<int> second;
    scope.Start(Await(WhenAll(Append(first, trace), Append(second, trace)), trace));
    second.SetResult(2);
    first.SetResult(1);
    scope.Start(Await(WhenAll(), trace));
    // The second source finishes first and gives 4, then the first gives 2, and only then comes
    // the mark. WhenAll of nothing finishes at once and adds the other.
    EXPECT_EQ(trace, "42!!");
}

TEST(Task, AnUnobservedFailureIsReportedAndACancellationIsNot) {
    Testing::LogCapture log;
    TaskScope scope;
    std::string trace;
    const CompletionSource<> canceled;
    const CompletionSource<> failed;
    const CompletionSource<> never;
    scope.Start(Await(canceled.Wait(), trace));
    // One branch never completes. The failure of the other still ends the whole flow, or the scope
    // would not be idle below.
    scope.Start(Await(WhenAll(never.Wait(), failed.Wait()), trace));

    canceled.SetCanceled();
    failed.SetException(std::make_exception_ptr(IOError("disk full")));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"unobserved task failure: disk full"});
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(scope.IsIdle());
}

} // namespace
} // namespace Quarn
