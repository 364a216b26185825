#include "AllocationLimit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::size_t largestAllowed = std::numeric_limits<std::size_t>::max();
int refused = 0;
// Allocations to go before the one that fails; 0 when none is to fail.
long untilFailure = 0;
bool failEveryLater = false;
bool failed = false;

void* Allocate(std::size_t bytes) {
    if (failed && failEveryLater)
        throw std::bad_alloc();
    if (untilFailure > 0 && --untilFailure == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (bytes > largestAllowed) {
        ++refused;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace curvix::testing {

AllocationLimit::AllocationLimit(std::size_t largestBytes) {
    largestAllowed = largestBytes;
    refused = 0;
}

AllocationLimit::~AllocationLimit() {
    largestAllowed = std::numeric_limits<std::size_t>::max();
}

int AllocationLimit::Refused() {
    return refused;
}

FailingAllocation::FailingAllocation(long n, bool andEveryLater) {
    failed = false;
    failEveryLater = andEveryLater;
    untilFailure = n;
}

FailingAllocation::~FailingAllocation() {
    untilFailure = 0;
    failEveryLater = false;
}

bool FailingAllocation::Failed() {
    return failed;
}

} // namespace curvix::testing
