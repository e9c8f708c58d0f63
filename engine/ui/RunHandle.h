#pragma once

#include <functional>
#include <type_traits>

#include "base/Task.h"

namespace Quarn {

/// Runs a widget's asynchronous handle from a copy that the routine keeps, so that a lambda's captures outlive its
/// waits even if the handle is replaced meanwhile.
template <class... Args>
Task<> RunHandle(std::function<Task<>(Args...)> handle, std::type_identity_t<Args>... args) {
    co_await handle(args...);
}

} // namespace Quarn
