#include "platform/system/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/scene/FrameLoop.h"
#include "platform/scene/Guarded.h"

namespace Platform {

namespace {

struct LogState {
    /// Only the main thread touches these, so they need no lock.
    std::vector<Log::Listener> Listeners;

    std::vector<LogMessage> Undelivered;
    bool HasListeners = false;
    bool IsConsoleEnabled = true;
};

std::mutex stateLock;
LogState state;

void Print(const LogMessage& message) {
    std::FILE* const console = message.Kind == ELogKind::Info ? stdout : stderr;
    const std::string lines = message.Text + (message.Stack.empty() ? "" : "\n") + message.Stack + "\n";
    std::fwrite(lines.data(), 1, lines.size(), console);
    std::fflush(console);
}

std::vector<LogMessage> TakeUndelivered() {
    std::erase_if(state.Listeners, [](const Log::Listener& listener) { return !listener; });
    const std::scoped_lock lock(stateLock);
    state.HasListeners = !state.Listeners.empty();
    return std::exchange(state.Undelivered, {});
}

void Deliver() {
    for (const LogMessage& message : TakeUndelivered()) {
        // By index, and on a copy: a listener may add and remove listeners.
        for (size_t i = 0; i < state.Listeners.size(); ++i) {
            RunGuarded("a log listener", [listener = state.Listeners[i], &message] { listener(message); });
        }
    }
}

} // namespace

void Log::Write(ELogKind kind, std::string_view text, std::string_view stack) {
    LogMessage message{std::string(text), std::string(stack), kind};
    const std::scoped_lock lock(stateLock);
    if (state.IsConsoleEnabled) {
        Print(message);
    }
    if (state.HasListeners) {
        state.Undelivered.push_back(std::move(message));
    }
}

void Log::AddListener(const Listener& listener) {
    if (std::ranges::find(state.Listeners, listener) == state.Listeners.end()) {
        state.Listeners.push_back(listener);
    }
    FrameLoop::AddHook(EFramePhase::Input, &Deliver);
    const std::scoped_lock lock(stateLock);
    state.HasListeners = true;
}

void Log::RemoveListener(const Listener& listener) {
    std::ranges::replace(state.Listeners, listener, Listener());
}

void Log::SetConsoleEnabled(bool isEnabled) {
    const std::scoped_lock lock(stateLock);
    state.IsConsoleEnabled = isEnabled;
}

void Log::Reset() {
    const std::scoped_lock lock(stateLock);
    state = {};
}

} // namespace Platform
