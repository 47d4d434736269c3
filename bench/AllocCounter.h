// Counts heap allocations made by the current thread while a scope is open. The
// benchmark program interposes malloc, calloc and realloc (which also catches operator
// new and Qt's containers); elsewhere, or under a sanitizer, counting is unavailable.
#pragma once

namespace lxbench {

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

}  // namespace lxbench
