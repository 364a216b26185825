#pragma once
// Running out of memory on purpose: while a limit lives, every single allocation larger than it
// fails with std::bad_alloc, as the large ones fail first when memory runs short.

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

} // namespace curvix::testing
