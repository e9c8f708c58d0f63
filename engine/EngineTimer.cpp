/*
 * Keeps timers in a table keyed by callback and runs the due ones on each update. The main thread
 * writes to the table directly, while other threads leave timers in a locked inbox that the next
 * update empties first. A run moves the due time and the count on before it calls back, then drops
 * the timer if no runs are left.
 */
#include "engine/EngineTimer.h"

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include <fmt/core.h>

#include "base/collections/SlimDictionary.h"
#include "base/logging/FDebug.h"
#include "platform/scene/Time.h"
#include "platform/system/Application.h"

namespace Quarn {

namespace {

/// Gives a posted function the identity that a timer's key needs.
struct PostedCall {
    std::function<void()> Function;

    void Run() const { Function(); }
};

struct Timer {
    EngineTimer::Data Data;
    // The key's delegate is built from a raw pointer to this object, so the timer has to own it.
    std::shared_ptr<PostedCall> Posted = {};
    /// The number of updates that had begun when it was added.
    int64_t AddedAfter = 0;
};

struct TimerState {
    SlimDictionary<EngineTimer::Handler, Timer> Datas;
    int64_t UpdateCount = 0;

    std::mutex InboxLock;
    /// What other threads have added.
    std::vector<Timer> Inbox;
};

TimerState state;

float ReadClock(const EngineTimer::Data& data) {
    return data.IsRealTime ? Platform::Time::RealNow() : Platform::Time::Now();
}

void Schedule(Timer timer) {
    if (!Platform::Application::IsMainThread()) {
        const std::scoped_lock lock(state.InboxLock);
        state.Inbox.push_back(std::move(timer));
        return;
    }
    // Reached on the main thread only, so a timer from the inbox gets its due time when an update
    // takes it in.
    timer.Data.OverTime = ReadClock(timer.Data) + timer.Data.DelayTime;
    timer.AddedAfter = state.UpdateCount;
    const EngineTimer::Handler key = timer.Data.Callback;
    state.Datas.Add(key, std::move(timer));
}

std::vector<Timer> TakeInbox() {
    const std::scoped_lock lock(state.InboxLock);
    return std::exchange(state.Inbox, {});
}

void RemoveIfSpent(const EngineTimer::Handler& callback) {
    const Timer* const timer = state.Datas.Find(callback);
    if (timer != nullptr && timer->Data.Count == 0) {
        state.Datas.Remove(callback);
    }
}

void Run(Timer& timer) {
    // Counts from the old due time, not from now: due at 10 with a delay of 2 but run at 15, it is
    // next due at 12 and runs again on the next update.
    timer.Data.OverTime += timer.Data.DelayTime;
    // A count of 3 goes 2, 1, 0 and ends. FOREVER goes from 0 to -1 and on down, and stays at the
    // minimum instead of overflowing.
    if (timer.Data.Count != std::numeric_limits<int32_t>::min()) {
        --timer.Data.Count;
    }
    // The callback may remove its timer, or move it by adding others.
    const Timer running = timer;
    try {
        running.Data.Callback();
    } catch (const std::exception& error) {
        // Without this, a last run that throws would leave a count of 0 behind, which the next run
        // would turn into an endless timer.
        RemoveIfSpent(running.Data.Callback);
        throw Error(fmt::format("timer invoke error:{}\n\n", FDebug::Describe(error)));
    }
    RemoveIfSpent(running.Data.Callback);
}

} // namespace

void EngineTimer::Add(const Handler& callback, float delay, int32_t count, bool isRealTime) {
    Schedule({{.DelayTime = delay, .Count = count, .Callback = callback, .IsRealTime = isRealTime}});
}

void EngineTimer::Post(std::function<void()> callback) {
    // A fresh object per call gives each post its own key, so posting the same function twice runs
    // it twice.
    auto posted = std::make_shared<PostedCall>(PostedCall{std::move(callback)});
    const Handler handler(posted.get(), &PostedCall::Run);
    Schedule({{.Count = 1, .Callback = handler}, std::move(posted)});
}

bool EngineTimer::Remove(const Handler& callback) {
    return state.Datas.Remove(callback);
}

EngineTimer::Data& EngineTimer::GetData(const Handler& callback) {
    return state.Datas[callback].Data;
}

void EngineTimer::ClearAll() {
    TakeInbox();
    state.Datas.Clear();
}

void EngineTimer::Update() {
    for (Timer& timer : TakeInbox()) {
        Schedule(std::move(timer));
    }
    // Comes after the inbox is taken in, so those timers may run in this very update. Timers added
    // by callbacks below carry the new count and wait.
    ++state.UpdateCount;
    for (auto walk = state.Datas.GetIterator(); walk.Next();) {
        Timer& timer = walk.Value();
        if (!timer.Data.Callback) {
            walk.RemoveSelf();
        } else if (timer.AddedAfter < state.UpdateCount && ReadClock(timer.Data) >= timer.Data.OverTime) {
            Run(timer);
        }
    }
}

} // namespace Quarn
