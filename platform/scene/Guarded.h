#pragma once

#include <exception>
#include <string_view>

namespace Platform {

/// Logs an exception that the frame loop will not pass on. A `CanceledError` is no failure and is dropped.
void ReportFailure(std::string_view culprit, const std::exception& error);

/// Runs a callback whose failure must not take the frame, or the callbacks after it, with it.
template <class Callback>
void RunGuarded(std::string_view culprit, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        ReportFailure(culprit, error);
    }
}

} // namespace Platform
