#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Errors.h"
#include "base/Lifetime.h"

namespace Quarn {

namespace Detail {

class Flow;

/// What the promise of every task has, whatever its result.
struct TaskPromiseBase {
    struct ReturnToCaller {
        bool await_ready() const noexcept { return false; }
        void await_resume() const noexcept {}

        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) const noexcept {
            return finished.promise().Caller;
        }
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { Failure = std::current_exception(); }

    Flow* OwningFlow = nullptr;
    std::coroutine_handle<> Caller = std::noop_coroutine();
    std::exception_ptr Failure;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    void return_value(T value) { Result.emplace(std::move(value)); }
    T TakeResult() { return std::move(*Result); }

    std::optional<T> Result;
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    void return_void() const noexcept {}
    void TakeResult() const noexcept {}
};

} // namespace Detail

/// An asynchronous operation, written as a coroutine. It begins when it is awaited or handed to a `TaskScope`, and then
/// runs at once up to its first wait. A failure travels to the awaiting task as an exception.
///
/// Tasks belong to the main thread. Take parameters by value: a reference may dangle after the first wait, and so do
/// the captures of a lambda that is itself a coroutine.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::TaskPromise<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : mHandle(std::exchange(other.mHandle, nullptr)) {}

    Task& operator=(Task other) noexcept {
        std::swap(mHandle, other.mHandle);
        return *this;
    }

    ~Task() {
        if (mHandle) {
            mHandle.destroy();
        }
    }

    bool await_ready() const noexcept { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) noexcept {
        mHandle.promise().OwningFlow = caller.promise().OwningFlow;
        mHandle.promise().Caller = caller;
        return mHandle;
    }

    T await_resume() {
        if (mHandle.promise().Failure) {
            std::rethrow_exception(mHandle.promise().Failure);
        }
        return mHandle.promise().TakeResult();
    }

private:
    friend class TaskScope;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : mHandle(handle) {}

    Handle mHandle;
};

/// Owns the flows that nobody awaits; a panel, a component or a battle has one. When the scope ends, its flows never
/// resume and their locals are released. A flow may end its own scope: it then runs on to its next wait and ends there.
///
/// A failure that leaves a flow is logged as an error, unless it is a `CanceledError`.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { Cancel(); }

    /// Runs the task up to its first wait before returning.
    template <class T>
    void Start(Task<T> task) {
        const auto handle = std::exchange(task.mHandle, nullptr);
        Adopt(handle, handle.promise());
    }

    /// Ends every flow. The scope can be used again.
    void Cancel();

    bool IsIdle() const { return mFlows.empty(); }

private:
    friend class Detail::Flow;

    void Adopt(std::coroutine_handle<> root, Detail::TaskPromiseBase& promise);

    std::vector<Detail::Flow*> mFlows;
};

/// The place where a flow waits: the base of every awaitable that really suspends. Whoever will wake the flow keeps a
/// `Weak<Suspension>`, which is absent once the flow has been cancelled.
class Suspension : public Tracked {
public:
    /// Continues the flow before returning, which as a rule destroys this object.
    void Resume();

protected:
    template <class Promise>
    void Park(std::coroutine_handle<Promise> waiting) {
        mFlow = waiting.promise().OwningFlow;
        mWaiting = waiting;
    }

private:
    Detail::Flow* mFlow = nullptr;
    std::coroutine_handle<> mWaiting;
};

namespace Detail {

struct CompletionState {
    /// Marks the state complete and resumes the waiting flows in the order in which they came.
    void Complete();

    bool IsCompleted = false;
    std::exception_ptr Failure;
    std::vector<Weak<Suspension>> Waiters;
};

} // namespace Detail

/// Turns a callback into something to await. Copies share one outcome; the first to be set holds, and every waiting
/// flow has resumed by the time the setter returns.
template <class T = void>
class CompletionSource {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    bool IsCompleted() const { return mState->IsCompleted; }

    void SetResult(Value value) const {
        if (!IsCompleted()) {
            mState->Result.emplace(std::move(value));
            mState->Complete();
        }
    }

    void SetResult() const
        requires std::is_void_v<T>
    {
        SetResult(Value{});
    }

    void SetException(std::exception_ptr failure) const {
        if (!IsCompleted()) {
            mState->Failure = std::move(failure);
            mState->Complete();
        }
    }

    void SetCanceled() const { SetException(std::make_exception_ptr(CanceledError())); }

    /// Any number of flows may wait; each gets a copy of the result.
    Task<T> Wait() const { return WaitFor(mState); }

private:
    struct State : Detail::CompletionState {
        std::optional<Value> Result;
    };

    struct Awaiter : Suspension {
        explicit Awaiter(State& state) : Awaited(state) {}

        bool await_ready() const noexcept { return Awaited.IsCompleted; }
        void await_resume() const noexcept {}

        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiting) {
            Park(waiting);
            Awaited.Waiters.emplace_back(this);
        }

        State& Awaited;
    };

    static Task<T> WaitFor(std::shared_ptr<State> state) {
        co_await Awaiter(*state);
        if (state->Failure) {
            std::rethrow_exception(state->Failure);
        }
        if constexpr (!std::is_void_v<T>) {
            co_return *state->Result;
        }
    }

    std::shared_ptr<State> mState = std::make_shared<State>();
};

/// Runs the tasks side by side and ends when all have. The first failure ends the others and is passed on.
Task<> WhenAll(std::vector<Task<>> tasks);

template <std::same_as<Task<>>... Tasks>
Task<> WhenAll(Tasks... tasks) {
    std::vector<Task<>> all;
    (all.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(all));
}

} // namespace Quarn
