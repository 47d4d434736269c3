// SPDX-License-Identifier: MIT
#include "AllocCounter.h"

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Leaves out the definitions below, so the sanitizer's own allocator stays in place.
#define LX_NO_MALLOC_INTERPOSE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define LX_NO_MALLOC_INTERPOSE 1
#endif

namespace {
// Per thread, so other threads' allocations don't mix in and no lock is needed.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

#ifndef LX_NO_MALLOC_INTERPOSE
extern "C" {
// The glibc entry points behind the public names; calling malloc itself would recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    if (tCounting) ++tAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (tCounting) ++tAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    // Counts one per call, even if the block doesn't move.
    if (tCounting) ++tAllocations;
    return __libc_realloc(block, size);
}
}
#endif

namespace lxsupport {

bool AllocationCountingAvailable() {
#ifdef LX_NO_MALLOC_INTERPOSE
    return false;
#else
    return true;
#endif
}

// The total is never reset, so scopes nest: an inner scope's 2 allocations also count in the outer
// one.
TAllocationCount::TAllocationCount() : FStart(tAllocations), FWasCounting(tCounting) { tCounting = true; }
TAllocationCount::~TAllocationCount() { tCounting = FWasCounting; }
long TAllocationCount::Count() const { return tAllocations - FStart; }

}  // namespace lxsupport
