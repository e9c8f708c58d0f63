#pragma once

#include "base/Task.h"

namespace Platform {

/// Work that goes on over several frames, and advances when it is asked whether it is done. Destroying it stops it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    /// True once the operation is done, with or without success. Never waits for the network.
    virtual bool Poll() = 0;

    /// Polls once in every following frame. The operation must outlive the wait.
    Quarn::Task<> Wait();
};

} // namespace Platform
