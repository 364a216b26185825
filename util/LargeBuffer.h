#pragma once
// Storage for picture-sized buffers (pixels, encoded image files).
//
// Two costs dominate making such a buffer, and neither buys anything: zeroing elements that the
// owner overwrites before reading, and the thousands of page faults of touching fresh megabytes
// four kilobytes at a time. The allocator leaves elements uninitialised and asks the system for
// huge pages for buffers of megabytes, so touching them costs a handful of faults.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace curvix {

namespace large_buffer {

// Bytes from which a buffer gets pages of its own, aligned to the huge page size.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

} // namespace large_buffer

template <typename T> struct LargeBufferAllocator {
    using value_type = T;

    LargeBufferAllocator() = default;
    template <typename U> LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(large_buffer::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        large_buffer::Release(block, count * sizeof(T));
    }

    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const LargeBufferAllocator<U>&) const noexcept {
        return true;
    }
};

// The bytes of an encoded file, made in memory before they are written in one go.
using ByteBuffer = std::vector<char, LargeBufferAllocator<char>>;

} // namespace curvix
