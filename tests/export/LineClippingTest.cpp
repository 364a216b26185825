// A clipped line paints exactly the visible pixels of the original.

#include "export/LineClipping.h"
#include "plot/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>

namespace curvix {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

struct LineCase {
    const char* name;
    PixelPoint from;
    PixelPoint to;
};

const LineCase kLines[] = {
    {"flat ties rightwards", {0, 0}, {8, 1}},
    {"flat ties leftwards", {8, 1}, {0, 0}},
    {"steep ties upwards", {3, 9}, {4, 1}},
    {"steep ties downwards", {4, 1}, {3, 9}},
    {"diagonal", {0, 9}, {9, 0}},
    {"enters left leaves bottom", {-37, -10}, {50, 70}},
    {"long shallow across", {-7001, 10}, {7002, 30}},
    {"row change just inside the edge", {-1050, 0}, {950, 20}},
    {"pole column", {12, 20}, {13, kMin}},
    {"pole both ways", {20, kMax}, {21, kMin}},
    {"corner to corner of the range", {kMin, kMin}, {kMax, kMax}},
    {"grazing the top row", {-30, 1}, {90, -1}},
    {"ends one past the edge", {5, 5}, {40, 5}},
    {"starts outside ends inside", {100, 100}, {20, 17}},
    {"misses the picture", {-10, -5}, {50, -1}},
};

void PrintTo(const LineCase& line, std::ostream* out) {
    *out << line.name << ": (" << line.from.x << ", " << line.from.y << ") to (" << line.to.x
         << ", " << line.to.y << ")";
}

class LineClipping : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineClipping, ClippedSegmentsPaintTheOriginalPixels) {
    const LineCase& line = GetParam();
    const PixelBox box{0, 0, 40, 30};
    Picture original(40, 30);
    Picture clipped(40, 30);
    RasterCanvas originalCanvas(original);
    RasterCanvas clippedCanvas(clipped);
    for (RasterCanvas* canvas : {&originalCanvas, &clippedCanvas}) {
        canvas->SetBrushColour(0xFFFFFF);
        canvas->FillRect(0, 0, 40, 30);
        canvas->SetPenColour(0x000000);
    }
    originalCanvas.MoveTo(static_cast<std::int32_t>(line.from.x),
                          static_cast<std::int32_t>(line.from.y));
    originalCanvas.LineTo(static_cast<std::int32_t>(line.to.x),
                          static_cast<std::int32_t>(line.to.y));
    for (const LineSegment& segment : ClipLine(line.from, line.to, box)) {
        for (const PixelPoint& p : {segment.from, segment.to}) {
            EXPECT_TRUE(p.x >= box.left - 1 && p.x <= box.right && p.y >= box.top - 1 &&
                        p.y <= box.bottom)
                << "(" << p.x << ", " << p.y << ") is more than a pixel outside";
        }
        clippedCanvas.MoveTo(static_cast<std::int32_t>(segment.from.x),
                             static_cast<std::int32_t>(segment.from.y));
        clippedCanvas.LineTo(static_cast<std::int32_t>(segment.to.x),
                             static_cast<std::int32_t>(segment.to.y));
    }
    EXPECT_EQ(original.Pixels(), clipped.Pixels());
}

INSTANTIATE_TEST_SUITE_P(Lines, LineClipping, ::testing::ValuesIn(kLines), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST(LineClipping, LineInsideComesBackUnchanged) {
    const auto segments = ClipLine({3, 4}, {30, 9}, {0, 0, 40, 30});
    ASSERT_EQ(segments.size(), 1U);
    EXPECT_EQ(segments[0].from, (PixelPoint{3, 4}));
    EXPECT_EQ(segments[0].to, (PixelPoint{30, 9}));
}

// Entering through the left edge halfway between rows 10 and 11: the visible run is (0, 10) and
// then row 11, which a line from (0, 10) would only reach at column 20. More than one segment is
// needed, and they still paint the same pixels (the table above has this line).
TEST(LineClipping, RunThatNoSingleSegmentReproducesIsSplit) {
    const auto segments = ClipLine({-1050, 0}, {950, 20}, {0, 0, 40, 30});
    EXPECT_GT(segments.size(), 1U);
}

} // namespace
} // namespace curvix
