// Elements of a chunked list stay where they were made and are found by their index on both
// sides of every change of chunk size.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "util/ChunkedList.h"

namespace curvix {
namespace {

TEST(ChunkedList, ElementsNeverMoveAndAreFoundByIndex) {
    constexpr std::size_t kCount = 200000; // well into the chunks of the largest size
    ChunkedList<std::size_t> list;
    std::vector<const std::size_t*> made;
    for (std::size_t i = 0; i < kCount; ++i) {
        std::size_t& element = list.emplace_back();
        EXPECT_EQ(element, 0u) << "value-initialised";
        element = i;
        made.push_back(&element);
    }
    ASSERT_EQ(list.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(&list[i], made[i]) << i;
        ASSERT_EQ(list[i], i);
    }
    const ChunkedList<std::size_t>& readOnly = list;
    EXPECT_EQ(readOnly[kCount - 1], kCount - 1);

    list.clear();
    EXPECT_EQ(list.size(), 0u);
    list.emplace_back() = 7;
    EXPECT_EQ(list[0], 7u);
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
} // namespace curvix
