// SPDX-License-Identifier: MIT
// Counts heap allocations made by the current thread while a scope is open. A program
// that links lxalloccount (the benchmarks, the allocation tests) interposes malloc, calloc
// and realloc (which also catches operator new and Qt's containers); under a sanitizer or
// without glibc, counting is unavailable.
#pragma once

namespace lxsupport {

bool AllocationCountingAvailable();

class TAllocationCount {
public:
    TAllocationCount();
    ~TAllocationCount();
    TAllocationCount(const TAllocationCount&) = delete;
    TAllocationCount& operator=(const TAllocationCount&) = delete;
    long Count() const;

private:
    long FStart;
    bool FWasCounting;
};

}  // namespace lxsupport
