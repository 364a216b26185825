#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

constexpr Colour kBackground = 0xF9FFF9, kAxes = 0x008000, kMajor = 0x80FF80, kMinor = 0xE0FFE0;

struct Probe {
    std::int32_t x, y;
    Colour expected;
};

struct GridCase {
    const char* name;
    bool minorGrid, majorGrid, axes;
    long double scaleY;
    std::vector<Probe> probes;
};

class GridPixels : public PlotTest, public ::testing::WithParamInterface<GridCase> {};

// On 400 x 300 at the default centre. Column 5 and row 75 lie between grid lines, so a probe
// there sees the lines of the other direction alone.
TEST_P(GridPixels, LinesAndColours) {
    const GridCase& c = GetParam();
    plotter->functions->Clear();
    plotter->drawMinorGrid = c.minorGrid;
    plotter->drawMajorGrid = c.majorGrid;
    plotter->drawAxisX = plotter->drawAxisY = c.axes;
    plotter->scaleY = c.scaleY;
    const Picture& picture = Draw();
    for (const Probe& probe : c.probes)
        EXPECT_EQ(ColourText(picture.At(probe.x, probe.y)), ColourText(probe.expected))
            << "at (" << probe.x << ", " << probe.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridPixels,
    ::testing::Values(GridCase{"Defaults",
                               true,
                               true,
                               true,
                               100,
                               {{0, 75, kMajor},   {10, 75, kMinor},       {90, 75, kMinor},
                                {100, 75, kMajor}, {200, 75, kAxes},       {300, 75, kMajor},
                                {390, 75, kMinor}, {395, 75, kBackground}, {399, 75, kBackground},
                                {5, 0, kMinor},    {5, 50, kMajor},        {5, 150, kAxes},
                                {5, 250, kMajor},  {5, 290, kMinor},       {5, 299, kBackground},
                                {200, 50, kAxes},  {100, 150, kAxes},      {100, 50, kMajor},
                                {10, 50, kMajor},  {100, 10, kMinor}}},
                      GridCase{"MajorOnly",
                               false,
                               true,
                               true,
                               100,
                               {{10, 75, kBackground},
                                {100, 75, kMajor},
                                {300, 75, kMajor},
                                {5, 10, kBackground},
                                {5, 50, kMajor},
                                {5, 250, kMajor},
                                {5, 150, kAxes}}},
                      GridCase{"MinorOnly",
                               true,
                               false,
                               true,
                               100,
                               {{10, 75, kMinor},
                                {100, 75, kMinor},
                                {0, 75, kMinor},
                                {5, 50, kMinor},
                                {5, 10, kMinor},
                                {5, 155, kBackground},
                                {200, 75, kAxes}}},
                      GridCase{"AxesWithoutGrid",
                               false,
                               false,
                               true,
                               100,
                               {{100, 75, kBackground},
                                {5, 50, kBackground},
                                {200, 0, kAxes},
                                {0, 150, kAxes},
                                {399, 150, kAxes},
                                {200, 299, kAxes}}},
                      GridCase{"ScaleY49",
                               true,
                               true,
                               false,
                               49,
                               {{5, 150, kMajor},
                                {5, 101, kMinor},
                                {5, 52, kMinor},
                                {5, 3, kMinor},
                                {5, 199, kMinor},
                                {5, 297, kMinor},
                                {5, 100, kBackground},
                                {5, 140, kBackground},
                                {10, 75, kMinor},
                                {100, 75, kMajor},
                                {200, 75, kMajor}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Grid : public PlotTest {};

TEST_F(Grid, NothingButTheBackgroundWhenEverythingIsOff) {
    plotter->functions->Clear();
    plotter->drawMinorGrid = plotter->drawMajorGrid = false;
    plotter->drawAxisX = plotter->drawAxisY = false;
    const Picture& picture = Draw();
    EXPECT_EQ(picture.Pixels(), PixelBuffer(400 * 300, kBackground));
}

TEST_F(Grid, BorderIsTheHalvedBackgroundOverTheCurves) {
    UseFunctions({"y=1.5"}); // along row 0
    plotter->drawBorder = true;
    const Picture& picture = Draw();
    constexpr Colour kBorder = 0x7C7F7C; // (124, 127, 124)
    const Probe probes[] = {{0, 0, kBorder},     {399, 5, kBorder},   {5, 299, kBorder},
                            {399, 299, kBorder}, {0, 150, kBorder},   {200, 0, kBorder},
                            {250, 0, kBorder},   {1, 1, kBackground}, {398, 298, kBackground}};
    for (const Probe& probe : probes)
        EXPECT_EQ(ColourText(picture.At(probe.x, probe.y)), ColourText(probe.expected))
            << "at (" << probe.x << ", " << probe.y << ")";
}

TEST_F(Grid, CallsFollowTheDrawingOrder) {
    plotter->functions->Clear();
    plotter->drawMajorGrid = false;
    std::vector<CanvasCall> calls = Record();
    ASSERT_GE(calls.size(), 6u);
    const std::vector<CanvasCall> start = {{CanvasCall::BrushColour, kBackground},
                                           {CanvasCall::FillRect, 0, 0, 400, 300},
                                           Pen(kMinor),
                                           Move(0, 0),
                                           Line(0, 300),
                                           Move(10, 0)};
    EXPECT_EQ(std::vector<CanvasCall>(calls.begin(), calls.begin() + 6), start);
    // 41 vertical lines (x = -2 to 2, the last at column 400 outside), then 31 horizontal ones
    // from the bottom up (row 300 to row 0), then both axes.
    const std::vector<CanvasCall> end = {Move(0, 10),    Line(400, 10), Move(0, 0),
                                         Line(400, 0),   Pen(kAxes),    Move(0, 150),
                                         Line(400, 150), Move(200, 0),  Line(200, 300)};
    EXPECT_EQ(std::vector<CanvasCall>(calls.end() - 9, calls.end()), end);
    EXPECT_EQ(calls.size(), 3u + 2 * 41 + 2 * 31 + 1 + 4);
}

TEST_F(Grid, ASumThatStaysJustUnderTheEndDrawsOneLineMore) {
    MakePlotter(54, 20);
    plotter->functions->Clear();
    plotter->drawMajorGrid = false;
    plotter->drawAxisX = plotter->drawAxisY = false;
    // Minor step 0.001, 5 pixels: lines from x = 0.177 while below 0.189. Twelve steps of 0.001
    // leave the sum a little under 0.189, so there is a thirteenth line, at column 57.
    plotter->scaleX = 5000;
    plotter->centreX = 915;
    std::vector<CanvasCall> calls = Record();
    std::vector<std::int64_t> columns;
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (calls[i - 1].kind == CanvasCall::MoveTo && calls[i - 1].b == 0 &&
            calls[i] == Line(calls[i - 1].a, 20))
            columns.push_back(calls[i].a);
    std::vector<std::int64_t> expected = {-2}; // -2.5 truncates toward zero
    for (std::int64_t column = 2; column <= 57; column += 5)
        expected.push_back(column);
    EXPECT_EQ(columns, expected);
}

TEST_F(Grid, FastFloorPaintsWhatTheSingleCallsPaint) {
    UseFunctions({"y=x^3-x", "y=1/x"});
    struct View {
        bool minor, major, axes;
        long double centreX, scaleX;
        std::int32_t width, height; // of the drawing
        std::int32_t pictureWidth = 400, pictureHeight = 300;
    };
    const View views[] = {{true, true, true, 0, 100, 400, 300},
                          {true, false, false, -1234.5L, 37, 400, 300},
                          {false, true, true, 1e13L * 100, 100, 400, 300},
                          {true, true, true, 55, 100, 250, 300},
                          {true, true, false, 0, 7, 500, 320},
                          {false, false, true, 20, 100, 400, 300},
                          // rows that do not start on 16-byte boundaries
                          {true, true, true, 3, 49, 403, 301, 403, 301}};
    for (const View& view : views) {
        plotter->drawMinorGrid = view.minor;
        plotter->drawMajorGrid = view.major;
        plotter->drawAxisX = plotter->drawAxisY = view.axes;
        plotter->centreX = view.centreX;
        plotter->scaleX = view.scaleX;
        Picture fast(view.pictureWidth, view.pictureHeight);
        Picture single(view.pictureWidth, view.pictureHeight);
        std::fill(fast.Pixels().begin(), fast.Pixels().end(), 0x123456);
        single.Pixels() = fast.Pixels();
        RasterCanvas fastCanvas(fast);
        CallByCallCanvas singleCanvas(single);
        plotter->DrawTo(fastCanvas, view.width, view.height);
        plotter->DrawTo(singleCanvas, view.width, view.height);
        EXPECT_EQ(fast.Pixels(), single.Pixels())
            << "view at " << static_cast<double>(view.centreX);
    }
}

// Whatever draws after the floor starts from the pen the single calls leave: its colour and
// its position.
TEST_F(Grid, FastFloorLeavesThePenAsTheSingleCallsDo) {
    plotter->functions->Clear();
    struct Floor {
        bool minor, major, axisX, axisY;
    };
    const Floor floors[] = {{true, true, true, true},    {true, true, true, false},
                            {true, false, false, true},  {false, true, false, false},
                            {true, true, false, false},  {false, false, true, true},
                            {false, false, false, false}};
    for (const Floor& floor : floors) {
        plotter->drawMinorGrid = floor.minor;
        plotter->drawMajorGrid = floor.major;
        plotter->drawAxisX = floor.axisX;
        plotter->drawAxisY = floor.axisY;
        Picture fast(400, 300), single(400, 300);
        RasterCanvas fastCanvas(fast);
        CallByCallCanvas singleCanvas(single);
        plotter->DrawTo(fastCanvas, 400, 300);
        plotter->DrawTo(singleCanvas, 400, 300);
        fastCanvas.LineTo(123, 77);
        singleCanvas.LineTo(123, 77);
        EXPECT_EQ(fast.Pixels(), single.Pixels())
            << floor.minor << floor.major << floor.axisX << floor.axisY;
    }
}

TEST_F(Grid, BlendColoursWeighsEachChannel) {
    EXPECT_EQ(ColourText(BlendColours(0x0000FF, kBackground, 1, 2)), "(251, 170, 166)");
    EXPECT_EQ(ColourText(BlendColours(0x000000, kBackground, 1, 1)), "(124, 127, 124)");
}

// Far from the origin, or with values a document may bring, the grid must end, draw no more
// lines than can be visible, and never touch memory outside the picture.
struct FarViewCase {
    const char* name;
    long double centreX, centreY, scaleX, scaleY;
};

class GridFarViews : public PlotTest, public ::testing::WithParamInterface<FarViewCase> {};

TEST_P(GridFarViews, DrawAtMostTheVisibleLines) {
    const FarViewCase& c = GetParam();
    plotter->functions->Clear();
    plotter->centreX = c.centreX;
    plotter->centreY = c.centreY;
    plotter->scaleX = c.scaleX;
    plotter->scaleY = c.scaleY;
    std::size_t lines = 0;
    for (const CanvasCall& call : Record())
        lines += call.kind == CanvasCall::LineTo;
    EXPECT_LE(lines, static_cast<std::size_t>(400 / 5 + 3 + 300 / 5 + 3 + 2));
    plotter->Redraw();
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Grid, GridFarViews,
    ::testing::Values(FarViewCase{"BeyondThe32BitIndex", 1e15L, -1e15L, 0.1L, 0.1L},
                      FarViewCase{"WhereTheSumStopsAdvancing", 1e30L, 1e30L, 100, 100},
                      FarViewCase{"FinestScaleFarOut", 1e22L, 3e21L, 100000, 100000},
                      FarViewCase{"HugeExtendedValues", 1e4000L, -1e4000L, 100, 100},
                      FarViewCase{"NotANumberCentre", kNaN, kNaN, 100, 100},
                      FarViewCase{"InfiniteCentre", kInfinity, -kInfinity, 100, 100},
                      FarViewCase{"ZeroScales", 0, 0, 0, 0},
                      FarViewCase{"NegativeScales", 10, 10, -50, -0.5L},
                      FarViewCase{"InfiniteScales", 0, 0, kInfinity, kInfinity},
                      FarViewCase{"NotANumberScales", 0, 0, kNaN, kNaN},
                      FarViewCase{"TinyScales", 0, 0, 1e-4000L, 1e-30L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, FarFromTheOriginAMissedMultipleIsMinor) {
    plotter->functions->Clear();
    plotter->drawAxisX = plotter->drawAxisY = false;
    plotter->centreX = 1e13L * 100; // x = 1e13 at the centre: 0.1 steps drift there
    // The first line starts on a whole unit; the sum then misses the next whole units by more
    // than the tolerance.
    const Picture& picture = Draw();
    EXPECT_EQ(ColourText(picture.At(0, 75)), ColourText(kMajor));
    for (std::int32_t column : {100, 200, 300})
        EXPECT_EQ(ColourText(picture.At(column, 75)), ColourText(kMinor)) << column;
}

} // namespace
} // namespace curvix::testing
