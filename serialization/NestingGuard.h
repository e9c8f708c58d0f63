#pragma once

#include "base/Errors.h"

namespace Quarn {

/// Counts one level of a nested record or text for as long as it lives, and throws a `FormatError` beyond the limit.
/// The count is the thread's, so it also holds where one reader starts another.
class NestingGuard {
public:
    static constexpr int MAX_DEPTH = 100;

    NestingGuard() {
        if (mDepth == MAX_DEPTH) [[unlikely]] {
            throw FormatError("nested more than 100 levels deep");
        }
        ++mDepth;
    }

    ~NestingGuard() { --mDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static constinit inline thread_local int mDepth = 0;
};

} // namespace Quarn
