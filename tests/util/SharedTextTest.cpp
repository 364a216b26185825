// Holders of one text share it, and a text whose last holder let go leaves no trace in the texts
// held after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "util/SharedText.h"

namespace curvix {
namespace {

TEST(SharedText, HoldersOfOneTextShareOneCopy) {
    SharedText first;
    SharedText second;
    EXPECT_FALSE(first);
    EXPECT_EQ(first.get(), nullptr);
    first.Assign("name");
    second.Assign(std::string("na") + "me");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(*first, "name");
    second.Assign("other");
    EXPECT_EQ(*first, "name");
    EXPECT_EQ(*second, "other");
    SharedText empty;
    empty.Assign("");
    ASSERT_TRUE(empty) << "an empty text is held, unlike none";
    EXPECT_EQ(*empty, "");
}

TEST(SharedText, TextsOutliveNoHolderAndOthersStayIntact) {
    std::vector<std::unique_ptr<SharedText>> holders;
    for (int i = 0; i < 200; ++i) {
        holders.push_back(std::make_unique<SharedText>());
        holders.back()->Assign("t" + std::to_string(i));
    }
    // Letting go of every other one frees places that the next texts take.
    for (int i = 0; i < 200; i += 2)
        holders[static_cast<std::size_t>(i)].reset();
    std::vector<SharedText> later(100);
    for (int i = 0; i < 100; ++i)
        later[static_cast<std::size_t>(i)].Assign("u" + std::to_string(i));
    for (int i = 1; i < 200; i += 2)
        EXPECT_EQ(**holders[static_cast<std::size_t>(i)], "t" + std::to_string(i));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(*later[static_cast<std::size_t>(i)], "u" + std::to_string(i));
    SharedText again;
    again.Assign("t0");
    EXPECT_EQ(*again, "t0") << "a text whose holders all went can be held anew";
    again.Assign("t0");
    EXPECT_EQ(*again, "t0") << "assigning the text held keeps it";
}

} // namespace
} // namespace curvix
