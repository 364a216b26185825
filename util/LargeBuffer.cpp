#include "util/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace curvix::large_buffer {

namespace {

std::size_t Mapped(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* Allocate(std::size_t bytes) {
    if (bytes < kHugePage)
        return ::operator new(bytes);
    const std::size_t mapped = Mapped(bytes);
    if (mapped < bytes || mapped + kHugePage < mapped)
        throw std::bad_alloc();
    // One huge page more than needed, so that an aligned stretch lies inside; the rest goes back.
    void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + mapped + kHugePage;
    if (end > aligned + mapped)
        munmap(reinterpret_cast<void*>(aligned + mapped), end - (aligned + mapped));
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: where huge pages are off, the buffer simply has ordinary ones.
    madvise(block, mapped, MADV_HUGEPAGE);
    return block;
}

void Release(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePage) {
        ::operator delete(block);
        return;
    }
    munmap(block, Mapped(bytes));
}

} // namespace curvix::large_buffer
