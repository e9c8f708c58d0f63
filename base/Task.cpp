#include "base/Task.h"

#include "base/logging/FDebug.h"

namespace Quarn {

namespace {

void ReportUnobserved(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CanceledError&) {
        return;
    } catch (const std::exception& error) {
        FDebug::Error("unobserved task failure: {0}", error.what());
    }
}

struct Join {
    size_t Remaining = 0;
    CompletionSource<> Done;
};

Task<> RunBranch(Task<> task, std::shared_ptr<Join> join) {
    try {
        co_await task;
    } catch (...) {
        join->Done.SetException(std::current_exception());
    }
    if (--join->Remaining == 0) {
        join->Done.SetResult();
    }
}

} // namespace

namespace Detail {

/// A started task together with the chain of tasks that it awaits. It frees itself when it has finished or lost its
/// scope, but never while its own code is on the stack.
class Flow {
public:
    Flow(TaskScope& scope, std::coroutine_handle<> root, TaskPromiseBase& promise)
        : mScope(&scope), mRoot(root), mPromise(promise) {
        promise.OwningFlow = this;
    }

    void Resume(std::coroutine_handle<> waiting) {
        mIsRunning = true;
        waiting.resume();
        mIsRunning = false;
        if (mRoot.done() || mScope == nullptr) {
            Free();
        }
    }

    void Abandon() {
        mScope = nullptr;
        if (!mIsRunning) {
            Free();
        }
    }

private:
    void Free() {
        if (mScope != nullptr) {
            std::erase(mScope->mFlows, this);
        }
        const std::exception_ptr failure = mPromise.Failure;
        mRoot.destroy();
        delete this;
        if (failure) {
            ReportUnobserved(failure);
        }
    }

    TaskScope* mScope;
    std::coroutine_handle<> mRoot;
    TaskPromiseBase& mPromise;
    bool mIsRunning = false;
};

void CompletionState::Complete() {
    IsCompleted = true;
    // Taken out first: a resumed flow may free this state, or cancel the flows that come after it.
    for (const Weak<Suspension>& waiter : std::exchange(Waiters, {})) {
        if (waiter) {
            waiter->Resume();
        }
    }
}

} // namespace Detail

void TaskScope::Adopt(std::coroutine_handle<> root, Detail::TaskPromiseBase& promise) {
    mFlows.push_back(new Detail::Flow(*this, root, promise));
    mFlows.back()->Resume(root);
}

void TaskScope::Cancel() {
    // One at a time: releasing a flow's locals may start or finish other flows of this scope.
    while (!mFlows.empty()) {
        Detail::Flow* flow = mFlows.back();
        mFlows.pop_back();
        flow->Abandon();
    }
}

void Suspension::Resume() {
    EndLifetime();
    mFlow->Resume(mWaiting);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    if (tasks.empty()) {
        co_return;
    }
    const auto join = std::make_shared<Join>();
    join->Remaining = tasks.size();
    TaskScope branches;
    for (Task<>& task : tasks) {
        branches.Start(RunBranch(std::move(task), join));
    }
    co_await join->Done.Wait();
}

} // namespace Quarn
