#pragma once
// Running out of memory on purpose: while a limit lives, every single allocation larger than it
// fails with std::bad_alloc, as the large ones fail first when memory runs short; while a
// FailingAllocation lives, one chosen allocation fails, so that iterating over its number reaches
// every allocation of an operation.

#include <cstddef>

namespace curvix::testing {

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largestBytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
    // Allocations refused since the limit was set.
    static int Refused();
};

class FailingAllocation {
public:
    // The allocation numbered n (from 1) after this point fails: only that one, or with
    // andEveryLater all from it on, as when memory has run out for good.
    explicit FailingAllocation(long n, bool andEveryLater = false);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    // Whether that allocation came before now.
    static bool Failed();
};

} // namespace curvix::testing
