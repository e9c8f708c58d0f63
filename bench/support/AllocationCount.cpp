#include "bench/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t allocations = 0;
} // namespace

uint64_t Bench::AllocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
