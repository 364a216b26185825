#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "WalkedLine.h"
#include "plot/RasterCanvas.h"

namespace curvix {
namespace {

constexpr Colour kPaper = 0x000000;
constexpr Colour kPen = 0x0000FF;
constexpr Colour kBrush = 0x00FF00;

std::vector<std::string> AsText(const Picture& picture) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            Colour c = picture.At(x, y);
            row += c == kPaper ? '.' : c == kPen ? '#' : c == kBrush ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

Picture Blank(std::int32_t width, std::int32_t height) {
    Picture picture(width, height);
    std::fill(picture.Pixels().begin(), picture.Pixels().end(), kPaper);
    return picture;
}

struct PrimitiveCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<std::string> expected; // 8 x 6: '#' pen, 'o' brush, '.' untouched
};

class RasterPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RasterPrimitives, PaintsExactlyTheGdiPixels) {
    Picture picture = Blank(8, 6);
    RasterCanvas canvas(picture);
    canvas.SetPenColour(kPen);
    canvas.SetBrushColour(kBrush);
    GetParam().draw(canvas);
    EXPECT_EQ(AsText(picture), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, RasterPrimitives,
    ::testing::Values(
        PrimitiveCase{"FillLeavesRightAndBottomEdges",
                      [](Canvas& c) { c.FillRect(1, 1, 4, 3); },
                      {"........", ".ooo....", ".ooo....", "........", "........", "........"}},
        PrimitiveCase{"FillInvertedIsEmpty",
                      [](Canvas& c) { c.FillRect(4, 3, 1, 1); },
                      {"........", "........", "........", "........", "........", "........"}},
        PrimitiveCase{"FillClipsToThePicture",
                      [](Canvas& c) { c.FillRect(-2147483647 - 1, 4, 2147483647, 2147483647); },
                      {"........", "........", "........", "........", "oooooooo", "oooooooo"}},
        PrimitiveCase{"ClearRectangleIsTheOutlineInsideTheBox",
                      [](Canvas& c) {
                          c.SetBrushClear();
                          c.Rectangle(1, 1, 6, 5);
                      },
                      {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        PrimitiveCase{"SolidRectangleFillsItsInside",
                      [](Canvas& c) { c.Rectangle(0, 0, 4, 4); },
                      {"####....", "#oo#....", "#oo#....", "####....", "........", "........"}},
        PrimitiveCase{"WholePictureRectangleIsTheOuterRing",
                      [](Canvas& c) {
                          c.SetBrushClear();
                          c.Rectangle(0, 0, 8, 6);
                      },
                      {"########", "#......#", "#......#", "#......#", "#......#", "########"}},
        PrimitiveCase{"HorizontalLineLeavesItsEnd",
                      [](Canvas& c) {
                          c.MoveTo(1, 1);
                          c.LineTo(5, 1);
                          c.MoveTo(6, 3);
                          c.LineTo(2, 3);
                      },
                      {"........", ".####...", "........", "...####.", "........", "........"}},
        PrimitiveCase{"VerticalLineLeavesItsEnd",
                      [](Canvas& c) {
                          c.MoveTo(2, 0);
                          c.LineTo(2, 3);
                          c.MoveTo(5, 5);
                          c.LineTo(5, 2);
                      },
                      {"..#.....", "..#.....", "..#.....", ".....#..", ".....#..", ".....#.."}},
        PrimitiveCase{"LineToItselfPaintsNothing",
                      [](Canvas& c) {
                          c.MoveTo(3, 3);
                          c.LineTo(3, 3);
                      },
                      {"........", "........", "........", "........", "........", "........"}},
        PrimitiveCase{"PolylineContinuesFromTheLastEnd",
                      [](Canvas& c) {
                          c.MoveTo(0, 0);
                          c.LineTo(3, 3);
                          c.LineTo(7, 3);
                      },
                      {"#.......", ".#......", "..#.....", "...####.", "........", "........"}},
        // Half-way points go to the upper pixel on flat lines and to the left one on steep
        // lines, whichever way the line runs.
        PrimitiveCase{"FlatTieTakesTheUpperPixel",
                      [](Canvas& c) {
                          c.MoveTo(0, 0);
                          c.LineTo(4, 1);
                          c.MoveTo(7, 5);
                          c.LineTo(3, 4);
                      },
                      {"###.....", "...#....", "........", "........", "....##..", "......##"}},
        PrimitiveCase{"SteepTieTakesTheLeftPixel",
                      [](Canvas& c) {
                          c.MoveTo(0, 0);
                          c.LineTo(1, 4);
                          c.MoveTo(7, 5);
                          c.LineTo(6, 1);
                      },
                      {"#.......", "#.......", "#.....#.", ".#....#.", ".......#", ".......#"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterLines, ClippedLinesMatchTheWalkedLine) {
    std::mt19937 random(20261224);
    struct Range {
        std::int32_t low, high;
    };
    // Lines inside the picture, across it, and mostly outside with long invisible parts.
    for (Range range : {Range{0, 36}, Range{-60, 100}, Range{-4000, 4000}}) {
        std::uniform_int_distribution<std::int32_t> coordinate(range.low, range.high);
        for (int n = 0; n < 1500; ++n) {
            std::int32_t x0 = coordinate(random), y0 = coordinate(random);
            std::int32_t x1 = coordinate(random), y1 = coordinate(random);
            Picture drawn = Blank(37, 23), walked = Blank(37, 23);
            RasterCanvas canvas(drawn);
            canvas.SetPenColour(kPen);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
            WalkLine(walked, x0, y0, x1, y1, kPen);
            ASSERT_EQ(AsText(drawn), AsText(walked))
                << "line (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
            Picture byRule = Blank(37, 23);
            PaintLineByRule(byRule, x0, y0, x1, y1, kPen);
            ASSERT_EQ(AsText(byRule), AsText(walked)) << "the rule, for the long-line references";
        }
    }
}

// A line and a short piece of it between two lattice points of the same direction cover the
// same pixels inside the picture, so a line reaching the ends of the 32-bit range can be checked
// against one short enough to walk.
struct LongLineCase {
    const char* name;
    std::int32_t x0, y0, x1, y1;     // the long line
    std::int32_t sx0, sy0, sx1, sy1; // a piece of it that covers the whole picture
};

class RasterLongLines : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(RasterLongLines, EqualTheirShortPiece) {
    const LongLineCase& c = GetParam();
    Picture drawn = Blank(64, 48), piece = Blank(64, 48);
    RasterCanvas canvas(drawn);
    canvas.SetPenColour(kPen);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    WalkLine(piece, c.sx0, c.sy0, c.sx1, c.sy1, kPen);
    EXPECT_EQ(AsText(drawn), AsText(piece));
    EXPECT_NE(AsText(drawn), AsText(Blank(64, 48))) << "the line should cross the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, RasterLongLines,
    ::testing::Values(
        LongLineCase{"DownToTheLastRow", 10, 1, 10 + 715827882, 2147483647, 10, 1, 30, 61},
        LongLineCase{"FromTheFirstRow", 30 - 715827896, -2147483647 - 1, 30, 40, 16, -2, 30, 40},
        LongLineCase{"AcrossTheWholeRange", -429496709, -2147483647 - 1, 429496750, 2147483647, 20,
                     -3, 31, 52},
        LongLineCase{"FromTheFirstColumn", -2147483641, 613566776, 5, 20, -65, 40, 5, 20},
        LongLineCase{"ToTheLastColumnWithTies", 3, 30, 2147483647, 30 - 1073741822, 3, 30, 83,
                     -10}),
    [](const auto& info) { return std::string(info.param.name); });

// A curve's run drawn at once, and the line after it, must paint the walked lines: steps to the
// next column of every height (flat, the ties of one and two rows, steep ones in and out of the
// picture), steps reaching the ends of the 32-bit range, and points that are not in the next
// column, from wherever the pen stood.
struct PolylineCase {
    const char* name;
    std::int32_t rowLow, rowHigh; // of the points
    int columnJumpPercent;        // how often a point is not in the next column
    // The reference: walked, or for lines too long to walk, from the rule.
    void (*reference)(Picture&, std::int64_t, std::int64_t, std::int64_t, std::int64_t, Colour);
};

class RasterPolylines : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(RasterPolylines, PaintWhatTheirLinesPaint) {
    const PolylineCase& c = GetParam();
    std::mt19937 random(1224);
    std::uniform_int_distribution<std::int32_t> row(c.rowLow, c.rowHigh);
    std::uniform_int_distribution<std::int32_t> column(-3, 40);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int n = 0; n < 300; ++n) {
        std::vector<std::int32_t> xs, ys;
        std::int32_t x = column(random);
        for (int k = 0; k < 12; ++k) {
            x = percent(random) < c.columnJumpPercent ? column(random) : x + 1;
            xs.push_back(x);
            ys.push_back(row(random));
        }
        // Both pens end at the last point: the line after the run starts there.
        xs.push_back(18);
        ys.push_back(11);
        Picture atOnce = Blank(37, 23), walked = Blank(37, 23);
        RasterCanvas canvas(atOnce);
        std::int32_t penX = column(random), penY = row(random);
        canvas.SetPenColour(kPen);
        canvas.MoveTo(penX, penY);
        canvas.PolylineTo(xs.data(), ys.data(), xs.size() - 1);
        canvas.LineTo(xs.back(), ys.back());
        for (std::size_t k = 0; k < xs.size(); ++k) {
            c.reference(walked, penX, penY, xs[k], ys[k], kPen);
            penX = xs[k];
            penY = ys[k];
        }
        ASSERT_EQ(AsText(atOnce), AsText(walked)) << "run " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, RasterPolylines,
    ::testing::Values(PolylineCase{"FlatAndTiedSteps", 8, 11, 0, WalkLine},
                      PolylineCase{"StepsInsideThePicture", 0, 22, 0, WalkLine},
                      PolylineCase{"StepsAcrossTheEdges", -30, 50, 0, WalkLine},
                      PolylineCase{"StepsToTheEndsOfTheRange", -2147483647 - 1, 2147483647, 0,
                                   PaintLineByRule},
                      PolylineCase{"PointsAnywhere", -30, 50, 40, WalkLine}),
    [](const auto& info) { return std::string(info.param.name); });

// Spans short and long, which are filled in different ways, cover exactly their pixels.
TEST(RasterFills, SpansOfEveryLengthCoverExactlyThemselves) {
    const std::int32_t width = 2100, height = 3;
    for (std::int32_t length : {1, 7, 16, 17, 511, 512, 513, 1500, 2099, 2100}) {
        for (std::int32_t left : {0, 1, 2100 - length}) {
            Picture picture = Blank(width, height);
            RasterCanvas canvas(picture);
            canvas.SetBrushColour(kBrush);
            canvas.FillRect(left, 1, left + length, 2);
            canvas.FillRect(0, 2, width, 3);
            for (std::int32_t x = 0; x < width; ++x) {
                const bool inSpan = x >= left && x < left + length;
                ASSERT_EQ(picture.At(x, 0), kPaper) << length << " from " << left << " at " << x;
                ASSERT_EQ(picture.At(x, 1), inSpan ? kBrush : kPaper)
                    << length << " from " << left << " at " << x;
                ASSERT_EQ(picture.At(x, 2), kBrush) << x;
            }
        }
    }
}

TEST(RasterLines, LinesThatMissThePictureChangeNothing) {
    Picture picture = Blank(20, 10);
    RasterCanvas canvas(picture);
    canvas.SetPenColour(kPen);
    const std::int32_t big = 2147483647, small = -2147483647 - 1;
    const std::int32_t lines[][4] = {
        {small, small, big, small},  {small, -1, big, -1}, {20, small, 20, big},
        {small, big, -1, small + 1}, {-5, 3, 3, -5},       {19, 10, 30, 0}};
    for (const auto& line : lines) {
        canvas.MoveTo(line[0], line[1]);
        canvas.LineTo(line[2], line[3]);
    }
    EXPECT_EQ(AsText(picture), AsText(Blank(20, 10)));
}

TEST(RasterLines, AnEmptyPictureTakesEveryCall) {
    Picture picture(0, 0);
    RasterCanvas canvas(picture);
    canvas.FillRect(0, 0, 10, 10);
    canvas.MoveTo(-5, -5);
    canvas.LineTo(5, 5);
    canvas.Rectangle(0, 0, 3, 3);
    EXPECT_TRUE(picture.Pixels().empty());
}

} // namespace
} // namespace curvix
