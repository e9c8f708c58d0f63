#include "base/logging/FDebug.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/DemangledName.h"
#include "base/time/FTime.h"

namespace Quarn {
namespace {

using ELevel = FDebug::ELevel;
using Clock = std::chrono::steady_clock;

struct DebugState {
    std::atomic<ELevel> Level = ELevel::All;
    std::atomic<bool> IsAppendDate = true;
    std::atomic<FDebug::ValueWriter> Writer = nullptr;
    /// Recursive, since a listener may log or detach itself.
    std::recursive_mutex Lock;
    std::vector<FDebug::Listener> Listeners;
};

/// Never destroyed: destructors of other statics, and threads that outlive `main`, may still log.
DebugState& State() {
    static DebugState& state = *new DebugState;
    return state;
}

std::vector<Clock::time_point>& Watchers() {
    thread_local std::vector<Clock::time_point> watchers;
    return watchers;
}

void WriteToConsole(ELevel level, std::string_view text) {
    const std::string line = fmt::format("[{}] {}\n", FDebug::LevelName(level), text);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void FDebug::OutputEvent::Add(const Listener& listener) const {
    const std::scoped_lock lock(State().Lock);
    std::erase_if(State().Listeners, [](const Listener& known) { return !known; });
    State().Listeners.push_back(listener);
}

void FDebug::OutputEvent::Remove(const Listener& listener) const {
    const std::scoped_lock lock(State().Lock);
    auto& listeners = State().Listeners;
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) {
        listeners.erase(std::next(last).base());
    }
}

ELevel FDebug::Level() {
    return State().Level;
}

void FDebug::SetLevel(ELevel level) {
    State().Level = level;
}

bool FDebug::IsAppendDate() {
    return State().IsAppendDate;
}

void FDebug::SetIsAppendDate(bool isAppendDate) {
    State().IsAppendDate = isAppendDate;
}

void FDebug::SetValueWriter(ValueWriter writer) {
    State().Writer = writer;
}

std::string FDebug::GetNowDate() {
    return FTime::Now().ToString("HH:mm:ss.fff");
}

std::string_view FDebug::LevelName(ELevel level) {
    switch (level) {
        case ELevel::None: return "None";
        case ELevel::Print: return "Print";
        case ELevel::Info: return "Info";
        case ELevel::Warn: return "Warn";
        case ELevel::Error: return "Error";
        case ELevel::All: return "All";
    }
    return "Mixed";
}

std::string FDebug::Describe(const std::exception& error) {
    return fmt::format("{}: {}", DemangledName(typeid(error)), error.what());
}

void FDebug::BeginTestExecTime() {
    Watchers().push_back(Clock::now());
}

void FDebug::EndTestExecTime(std::string_view label) {
    if (Watchers().empty()) {
        throw InvalidOperationError("EndTestExecTime without BeginTestExecTime");
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Watchers().back());
    Watchers().pop_back();
    Print("{}[{:.4f}s]", label, static_cast<float>(elapsed.count()) * 0.001F);
}

void FDebug::RegisterToConsole() {
    const std::scoped_lock lock(State().Lock);
    State().Listeners.assign(1, &WriteToConsole);
}

void FDebug::Reset() {
    SetLevel(ELevel::All);
    SetIsAppendDate(true);
    Watchers().clear();
    const std::scoped_lock lock(State().Lock);
    State().Listeners.clear();
}

bool FDebug::IsEnabled(ELevel level) {
    return (static_cast<uint8_t>(level) & static_cast<uint8_t>(Level())) != 0;
}

bool FDebug::HasListener() {
    const std::scoped_lock lock(State().Lock);
    return !State().Listeners.empty();
}

std::string FDebug::LinePrefix() {
    return IsAppendDate() ? fmt::format("[{}] ", GetNowDate()) : std::string();
}

std::string FDebug::Fill(std::string_view pattern, fmt::format_args arguments) {
    try {
        return fmt::vformat(pattern, arguments);
    } catch (const fmt::format_error& error) {
        // A slip in a rarely used message must not hide the trouble that it reports.
        return fmt::format("{} (bad log pattern: {})", pattern, error.what());
    }
}

std::string FDebug::ValueText(AnyView value) {
    if (!Unwrap(value)) {
        return NULL_TEXT;
    }
    const ValueWriter writer = State().Writer;
    return writer != nullptr ? writer(value) : SystemMethodExtensions::ValueText(value);
}

void FDebug::Raise(ELevel level, std::string_view line) {
    const std::scoped_lock lock(State().Lock);
    // A copy, since a listener may add or remove listeners.
    const std::vector<Listener> listeners = State().Listeners;
    for (const Listener& listener : listeners) {
        listener(level, line);
    }
}

void FDebug::Fail(const std::string& text) {
    throw AssertionError(text);
}

} // namespace Quarn
