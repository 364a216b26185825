// The line rule's shortcuts agree with the rule itself: the visible steps found from the
// equation are those whose pixels lie in the box, and a walk started at any step reaches the
// rule's pixels without dividing.

#include "plot/GdiLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace curvix {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

const PixelBox kBox{0, 0, 37, 23};

std::string Describe(PixelPoint from, PixelPoint to) {
    return "(" + std::to_string(from.x) + ", " + std::to_string(from.y) + ") to (" +
           std::to_string(to.x) + ", " + std::to_string(to.y) + ")";
}

TEST(GdiLine, VisibleStepsAreTheStepsInsideTheBox) {
    std::mt19937 random(20261225);
    // Lines inside the box, across it and grazing it, and lines whose ends lie far away.
    for (std::int64_t reach : {40, 120, 3000}) {
        std::uniform_int_distribution<std::int64_t> coordinate(-reach, reach);
        for (int n = 0; n < 2000; ++n) {
            const PixelPoint from{coordinate(random), coordinate(random)};
            const PixelPoint to{coordinate(random), coordinate(random)};
            const GdiLine line(from, to);
            std::int64_t expectedFirst = -1, expectedLast = -1;
            for (std::int64_t k = 0; k < line.Steps(); ++k) {
                if (!kBox.Contains(line.Pixel(k)))
                    continue;
                if (expectedFirst < 0)
                    expectedFirst = k;
                expectedLast = k;
            }
            std::int64_t first = -1, last = -1;
            const bool visible = line.VisibleSteps(kBox, first, last);
            ASSERT_EQ(visible, expectedFirst >= 0) << Describe(from, to);
            if (!visible)
                continue;
            ASSERT_EQ(first, expectedFirst) << Describe(from, to);
            ASSERT_EQ(last, expectedLast) << Describe(from, to);
            // A straight line through a convex box: every step in between is inside as well.
            for (std::int64_t k = first; k <= last; ++k)
                ASSERT_TRUE(kBox.Contains(line.Pixel(k))) << Describe(from, to) << " step " << k;
        }
    }
}

struct WalkCase {
    const char* name;
    PixelPoint from, to;
};

const WalkCase kWalks[] = {
    {"flat ties rightwards", {0, 0}, {8, 1}},
    {"flat ties leftwards", {8, 1}, {0, 0}},
    {"steep ties upwards", {3, 9}, {4, 1}},
    {"diagonal backwards", {9, 0}, {0, 9}},
    {"shallow across the range", {kMin, -3}, {kMax, 40}},
    {"steep across the range", {-5, kMax}, {17, kMin}},
    {"corner to corner of the range", {kMax, kMax}, {kMin, kMin}},
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.name << ": " << Describe(c.from, c.to);
}

class GdiLineWalks : public ::testing::TestWithParam<WalkCase> {};

// Steps near the start, around the middle and near the end, each walked on for a while.
TEST_P(GdiLineWalks, WalkFromAnyStepFollowsThePixelsOfTheRule) {
    const WalkCase& c = GetParam();
    const GdiLine line(c.from, c.to);
    const std::int64_t steps = line.Steps();
    for (std::int64_t begin : {std::int64_t{0}, std::int64_t{1}, steps / 3, steps / 2, steps - 7}) {
        if (begin < 0 || begin >= steps)
            continue;
        GdiLine::Walk walk = line.WalkFrom(begin);
        for (std::int64_t k = begin; k <= std::min(steps, begin + 40); ++k) {
            ASSERT_EQ(walk.pixel, line.Pixel(k)) << c.name << ": step " << k;
            (line.XMajor() ? walk.pixel.x : walk.pixel.y) += line.MajorSign();
            walk.remainder += 2 * line.MinorLength();
            if (walk.remainder >= 2 * steps) {
                walk.remainder -= 2 * steps;
                (line.XMajor() ? walk.pixel.y : walk.pixel.x) += line.MinorSign();
            }
        }
    }
    EXPECT_EQ(line.Pixel(steps), c.to) << "the unpainted end point is the line's end";
}

INSTANTIATE_TEST_SUITE_P(Lines, GdiLineWalks, ::testing::ValuesIn(kWalks), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(GdiLine, VisibleStepsOfAPoleColumnAreFoundWithoutWalking) {
    const GdiLine line({12, 20}, {13, kMin});
    std::int64_t first = -1;
    std::int64_t last = -1;
    ASSERT_TRUE(line.VisibleSteps({0, 0, 40, 30}, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 20);
    EXPECT_EQ(line.Pixel(last), (PixelPoint{12, 0}));
    EXPECT_EQ(line.Pixel(line.Steps()), (PixelPoint{13, kMin}));
}

} // namespace
} // namespace curvix
