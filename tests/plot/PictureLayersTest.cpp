// The layers over the picture: the legend, text on the raster canvas, the missing font, smooth
// curves, and the picture left exactly as it was with every layer off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlotTestSupport.h"
#include "engine/Function.h"
#include "plot/Legend.h"
#include "plot/TextFont.h"

namespace curvix {
namespace {

using testing::PlotTest;

std::vector<CanvasCall> OfKind(const std::vector<CanvasCall>& calls, CanvasCall::Kind kind) {
    std::vector<CanvasCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [kind](const CanvasCall& call) { return call.kind == kind; });
    return found;
}

class LegendTest : public PlotTest {};

TEST_F(LegendTest, NamesOrDefinitionsInPlottingOrder) {
    const std::vector<MathFunc*> functions = UseFunctions(
        {"// the comment line\n\n  y = sin(x) ; y = y * 2", "y=x^2", "y=x^3", "y=ln(x)",
         "y = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15"});
    functions[0]->name = "f1";
    functions[1]->name = "parabola";
    functions[2]->name = "f3";
    functions[2]->plotWhere = pwDoNotPlot;
    functions[3]->name = "F12";
    functions[4]->name = "f5";
    for (std::size_t i = 0; i < functions.size(); ++i)
        functions[i]->colour = 0x000010 * static_cast<Colour>(i + 1);
    plotter->layers.legend = LegendCorner::TopRight;

    std::vector<std::string> names;
    for (const CanvasCall& call : OfKind(Record(), CanvasCall::Text))
        names.push_back(call.text);
    EXPECT_EQ(names, (std::vector<std::string>{"y = sin(x)", "parabola", "y=ln(x)",
                                               "y = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 +\u2026"}));
}

TEST_F(LegendTest, BoxSamplesAndNamesInEachCorner) {
    UseFunctions({"y=x", "y=-x"});
    (*plotter->functions)[0]->colour = 0x0000FF;
    (*plotter->functions)[1]->colour = 0x00FF00;
    plotter->backgroundColour = 0xFFFFFF;
    plotter->axesColour = 0x000000;
    TextFont& font = *PictureFont();
    const std::int64_t width =
        2 * 4 + 20 + 6 + std::max(font.Measure("y=x", 12).width, font.Measure("y=-x", 12).width);
    const std::int64_t height = 2 * 4 + 2 * 14 + 2; // two rows of 14 with 2 between
    const struct {
        LegendCorner corner;
        std::int64_t left, top;
    } corners[] = {
        {LegendCorner::TopLeft, 6, 6},
        {LegendCorner::TopRight, 400 - 6 - width, 6},
        {LegendCorner::BottomLeft, 6, 300 - 6 - height},
        {LegendCorner::BottomRight, 400 - 6 - width, 300 - 6 - height},
    };
    for (const auto& c : corners) {
        plotter->layers.legend = c.corner;
        const std::vector<CanvasCall> calls = Record();
        const auto box = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& call) {
            return call.kind == CanvasCall::Rectangle;
        });
        ASSERT_NE(box, calls.end());
        EXPECT_EQ(*box, (CanvasCall{CanvasCall::Rectangle, c.left, c.top, c.left + width,
                                    c.top + height}));
        EXPECT_EQ(*(box - 2), (CanvasCall{CanvasCall::BrushColour, 0xFFFFFF}));
        // The samples, each in its function's colour, then the names in the axes' colour.
        const std::int64_t sampleLeft = c.left + 4, firstRow = c.top + 4;
        const std::vector<CanvasCall> rest(box + 1, calls.end());
        const std::vector<CanvasCall> expected = {
            testing::Pen(0x0000FF),
            testing::Move(sampleLeft, firstRow + 7),
            testing::Line(sampleLeft + 20, firstRow + 7),
            testing::Pen(0x00FF00),
            testing::Move(sampleLeft, firstRow + 16 + 7),
            testing::Line(sampleLeft + 20, firstRow + 16 + 7),
            testing::Pen(0x000000),
            CanvasCall(sampleLeft + 26, firstRow, "y=x", {}, 12),
            CanvasCall(sampleLeft + 26, firstRow + 16, "y=-x", {}, 12),
        };
        EXPECT_EQ(rest, expected);
    }
    plotter->layers.legend = LegendCorner::None;
    EXPECT_TRUE(OfKind(Record(), CanvasCall::Rectangle).empty());
}

TEST_F(LegendTest, AxisNumbersLeaveTheLegendClear) {
    UseFunctions({"y=x"});
    plotter->layers.legend = LegendCorner::TopRight;
    plotter->layers.axisNumbers = true;
    // The y axis runs close to the right edge, so its numbers lie where the legend is.
    plotter->centreX = 180;
    const std::vector<CanvasCall> calls = Record();
    const std::vector<CanvasCall> boxes = OfKind(calls, CanvasCall::Rectangle);
    ASSERT_EQ(boxes.size(), 1U);
    const LabelBox legend{boxes[0].a, boxes[0].b, boxes[0].c, boxes[0].d};
    TextFont& font = *PictureFont();
    int numbers = 0;
    for (const CanvasCall& text : OfKind(calls, CanvasCall::Text)) {
        if (text.text == "y=x")
            continue;
        ++numbers;
        const std::int64_t textWidth = font.Measure(text.text, 12).width;
        const std::int64_t left =
            text.align.horizontal == TextHorizontal::Right    ? text.a - textWidth
            : text.align.horizontal == TextHorizontal::Centre ? text.a - textWidth / 2
                                                              : text.a;
        EXPECT_FALSE(LabelBox({left, text.b, left + textWidth, text.b + 14}).Overlaps(legend, 0))
            << text.text;
    }
    EXPECT_GT(numbers, 2);
}

// Coverage of the glyphs lands inside the text's box and nowhere else; the alignment moves the
// ink by the width of the text.
TEST(RasterText, GlyphsBlendedInsideTheirBoxAsAligned) {
    TextFont& font = *PictureFont();
    const std::int32_t width = font.Measure("-2.5", 12).width;
    struct Ink {
        std::int32_t left = 1000, right = -1, top = 1000, bottom = -1;
        int darkest = 255;
    };
    const auto drawn = [](TextHorizontal horizontal, TextVertical vertical) {
        Picture picture(120, 60);
        RasterCanvas canvas(picture);
        canvas.SetBrushColour(0xFFFFFF);
        canvas.FillRect(0, 0, 120, 60);
        canvas.SetPenColour(0x000000);
        canvas.Text(60, 30, "-2.5", {horizontal, vertical}, 12);
        Ink ink;
        for (std::int32_t y = 0; y < 60; ++y)
            for (std::int32_t x = 0; x < 120; ++x) {
                const Colour pixel = picture.At(x, y);
                if (pixel == 0xFFFFFF)
                    continue;
                // Grey in the pen's black: all three channels alike.
                EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);
                EXPECT_EQ(pixel & 0xFF, (pixel >> 16) & 0xFF);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.darkest = std::min(ink.darkest, static_cast<int>(pixel & 0xFF));
            }
        return ink;
    };
    const Ink left = drawn(TextHorizontal::Left, TextVertical::Top);
    EXPECT_GE(left.left, 60);
    EXPECT_LT(left.right, 60 + width);
    EXPECT_GE(left.top, 30);
    EXPECT_LT(left.bottom, 30 + 14);
    EXPECT_LT(left.darkest, 40) << "the stems are covered whole";
    const Ink centre = drawn(TextHorizontal::Centre, TextVertical::Top);
    EXPECT_EQ(centre.left, left.left - width / 2);
    const Ink right = drawn(TextHorizontal::Right, TextVertical::Bottom);
    EXPECT_EQ(right.left, left.left - width);
    EXPECT_EQ(right.top, left.top - 14);
    const Ink baseline = drawn(TextHorizontal::Left, TextVertical::Baseline);
    EXPECT_EQ(baseline.top, left.top - 11);
}

TEST(RasterText, TextOutsideThePictureIsClipped) {
    Picture picture(20, 10);
    RasterCanvas canvas(picture);
    canvas.SetBrushColour(0xFFFFFF);
    canvas.FillRect(0, 0, 20, 10);
    canvas.SetPenColour(0x0000FF);
    for (const auto& [x, y] : {std::pair{-12, 2}, {15, -8}, {-2147483647, 2147483600}, {18, 5}})
        canvas.Text(x, y, "1E5", {}, 12);
    bool touched = false;
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 20; ++x)
            touched = touched || picture.At(x, y) != 0xFFFFFF;
    EXPECT_TRUE(touched);
}

class MissingFontTest : public PlotTest {
protected:
    static std::vector<std::string>& Reports() {
        static std::vector<std::string> reports;
        return reports;
    }
    void SetUp() override {
        PlotTest::SetUp();
        Reports().clear();
        previous = fontReporter;
        fontReporter = [](const std::string& message) { Reports().push_back(message); };
    }
    void TearDown() override {
        UsePictureFontFile(kPictureFontFile);
        fontReporter = previous;
        PlotTest::TearDown();
    }
    FontReporter previous = nullptr;
};

TEST_F(MissingFontTest, ReportedOnceAndThePictureDrawnWithoutText) {
    UseFunctions({"y=sin(x)"});
    const auto plain = Draw().Pixels();
    UsePictureFontFile("/nonexistent/DejaVuSans.ttf");
    plotter->layers.axisNumbers = true;
    plotter->layers.legend = LegendCorner::BottomLeft;
    EXPECT_EQ(Draw().Pixels(), plain);
    EXPECT_EQ(Draw().Pixels(), plain);
    EXPECT_TRUE(OfKind(Record(), CanvasCall::Text).empty());
    ASSERT_EQ(Reports().size(), 1U);
    EXPECT_NE(Reports()[0].find("/nonexistent/DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(Reports()[0].find("fonts-dejavu-core"), std::string::npos);

    // A file that is there but no font is refused the same way.
    UsePictureFontFile("/etc/hostname");
    EXPECT_EQ(Draw().Pixels(), plain);
    EXPECT_EQ(Reports().size(), 2U);
}

class SmoothCurvesTest : public PlotTest {};

// The same points and breaks: the drawing calls differ only by the switch around the curves.
TEST_F(SmoothCurvesTest, SameCallsBetweenTheSwitch) {
    UseFunctions({"y=tan(x)", "y=sqrt(x)"});
    const std::vector<CanvasCall> plain = Record();
    plotter->layers.smoothCurves = true;
    std::vector<CanvasCall> smooth = Record();
    const auto on = std::find(smooth.begin(), smooth.end(), CanvasCall(CanvasCall::SmoothLines, 1));
    const auto off =
        std::find(smooth.begin(), smooth.end(), CanvasCall(CanvasCall::SmoothLines, 0));
    ASSERT_NE(on, smooth.end());
    ASSERT_NE(off, smooth.end());
    EXPECT_LT(on, off);
    EXPECT_GT(std::count_if(on, off,
                            [](const CanvasCall& call) { return call.kind == CanvasCall::LineTo; }),
              100);
    smooth.erase(off);
    smooth.erase(std::find(smooth.begin(), smooth.end(), CanvasCall(CanvasCall::SmoothLines, 1)));
    EXPECT_EQ(smooth, plain);
}

// On the raster the smooth curve covers the pixels of the plain one, spreads at most one pixel
// beyond them, and leaves the rest of the picture alone.
TEST_F(SmoothCurvesTest, RasterCurveAntialiasedAroundThePlainOne) {
    UseFunctions({"y=sin(3*x)"});
    (*plotter->functions)[0]->colour = 0x0000FF;
    plotter->backgroundColour = 0xFFFFFF;
    PlainPaper();
    const Picture plain = Draw();
    plotter->layers.smoothCurves = true;
    const Picture& smooth = Draw();
    const auto curveNear = [&](std::int32_t x, std::int32_t y) {
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < plain.Width() && ny < plain.Height() &&
                    plain.At(nx, ny) != 0xFFFFFF)
                    return true;
            }
        return false;
    };
    int partial = 0;
    for (std::int32_t y = 0; y < plain.Height(); ++y)
        for (std::int32_t x = 0; x < plain.Width(); ++x) {
            const Colour pixel = smooth.At(x, y);
            if (pixel == 0xFFFFFF)
                continue;
            ASSERT_TRUE(curveNear(x, y)) << x << "," << y;
            // Red over white: blue and green fall together, red stays full.
            EXPECT_EQ(pixel & 0xFF, 0xFFU);
            partial += pixel != 0x0000FF;
        }
    EXPECT_GT(partial, 200) << "the edges are blended";
}

class LayersOffTest : public PlotTest {};

TEST_F(LayersOffTest, DrawNoTextAndNoSwitch) {
    UseFunctions({"y=sin(x)", "y=1/x"});
    for (const CanvasCall& call : Record())
        EXPECT_TRUE(call.kind != CanvasCall::Text && call.kind != CanvasCall::SmoothLines) << call;
}

} // namespace
} // namespace curvix
