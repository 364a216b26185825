#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "util/LargeBuffer.h"

namespace curvix {
namespace {

using Words = std::vector<std::uint32_t, LargeBufferAllocator<std::uint32_t>>;

// Growing and shrinking across the size where buffers get pages of their own keeps every element,
// in both directions of the copy between the two kinds of storage.
TEST(LargeBuffer, ContentSurvivesEveryChangeOfStorage) {
    const std::size_t huge = large_buffer::kHugePage / sizeof(std::uint32_t);
    const std::size_t sizes[] = {1, 1000, huge - 1, huge, 3 * huge + 5, 7, 2 * huge};
    Words words;
    for (std::size_t size : sizes) {
        const std::size_t kept = std::min(words.size(), size);
        words.resize(size);
        words.shrink_to_fit();
        for (std::size_t i = 0; i < kept; ++i)
            ASSERT_EQ(words[i], static_cast<std::uint32_t>(i * 2654435761u))
                << "size " << size << ", element " << i;
        for (std::size_t i = kept; i < size; ++i)
            words[i] = static_cast<std::uint32_t>(i * 2654435761u);
    }
}

TEST(LargeBuffer, BuffersOfMegabytesStartOnAHugePage) {
    for (std::size_t bytes : {large_buffer::kHugePage, 5 * large_buffer::kHugePage + 1}) {
        void* block = large_buffer::Allocate(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % large_buffer::kHugePage, 0u) << bytes;
        static_cast<char*>(block)[bytes - 1] = 1; // the whole length is usable
        large_buffer::Release(block, bytes);
    }
}

TEST(LargeBuffer, ImpossibleSizesThrowBadAlloc) {
    LargeBufferAllocator<std::uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
    EXPECT_THROW(large_buffer::Allocate(static_cast<std::size_t>(-1) - 5), std::bad_alloc);
}

} // namespace
} // namespace curvix
