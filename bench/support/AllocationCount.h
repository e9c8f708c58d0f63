#pragma once

#include <cstdint>

namespace Bench {

/// How often this thread has called `operator new`. The difference of two readings is what the code between allocated.
uint64_t AllocationCount();

} // namespace Bench
