#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/Task.h"
#include "serialization/net/SynchronizationContext.h"

namespace Testing {

/// Starts a task and keeps how it ended.
template <class T>
class Outcome {
public:
    std::optional<T> Value;
    std::optional<std::string> Failure;

    explicit Outcome(Quarn::Task<T> task) { mScope.Start(Watch(std::move(task))); }

    bool IsDone() const { return mScope.IsIdle(); }

private:
    Quarn::Task<> Watch(Quarn::Task<T> task) {
        try {
            Value = co_await task;
        } catch (const Quarn::Error& error) {
            Failure = error.what();
        }
    }

    Quarn::TaskScope mScope;
};

/// The main loop of a test that owns links.
struct NetLoop {
    /// Updates the test's links and servers.
    std::function<void()> Step = [] {};

    /// Throws rather than hang, after far longer than any machine needs.
    void RunUntil(const std::function<bool()>& isDone) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!isDone()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw Quarn::AssertionError("what the test waits for never happened");
            }
            Quarn::SynchronizationContext::Current()->WaitForWork(1);
            Quarn::SynchronizationContext::Current()->RunPosted();
            Step();
        }
    }

    /// A failure of the task is thrown as an `Error` with its text.
    template <class T>
    T Await(Quarn::Task<T> task) const {
        Outcome<T> outcome(std::move(task));
        RunUntil([&] { return outcome.IsDone(); });
        if (outcome.Failure) {
            throw Quarn::Error(*outcome.Failure);
        }
        return std::move(*outcome.Value);
    }
};

} // namespace Testing
