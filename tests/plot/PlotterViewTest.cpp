#include <gtest/gtest.h>

#include <cmath>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

class PlotterView : public PlotTest {};

TEST_F(PlotterView, FactorySettings) {
    EXPECT_EQ(plotter->centreX, 0.0L);
    EXPECT_EQ(plotter->centreY, 0.0L);
    EXPECT_EQ(plotter->scaleX, 100.0L);
    EXPECT_EQ(plotter->scaleY, 100.0L);
    EXPECT_EQ(plotter->backgroundColour, 0xF9FFF9u);
    EXPECT_EQ(plotter->axesColour, 0x008000u);
    EXPECT_EQ(plotter->majorGridColour, 0x80FF80u);
    EXPECT_EQ(plotter->minorGridColour, 0xE0FFE0u);
    EXPECT_EQ(plotter->errorColour, 0x0000FFu);
    EXPECT_FALSE(plotter->drawBorder);
    EXPECT_TRUE(plotter->drawAxisX && plotter->drawAxisY && plotter->drawMajorGrid &&
                plotter->drawMinorGrid && plotter->drawErrorLines);
    ASSERT_EQ(plotter->functions->Count(), 1);
    EXPECT_EQ((*plotter->functions)[0]->name, "f1");
    EXPECT_EQ((*plotter->functions)[0]->colour, 0xFF0000u);
    EXPECT_EQ(plotter->picture->Width(), 400);
    EXPECT_EQ(plotter->picture->Height(), 300);
    EXPECT_EQ(box->shows, 0) << "the constructor draws nothing";
}

TEST_F(PlotterView, SetDefaultsLeavesOneFirstFunction) {
    for (int i = 0; i < 4; ++i)
        plotter->functions->Add(new MathFunc());
    plotter->scaleX = 7;
    plotter->centreY = 3;
    plotter->drawBorder = true;
    plotter->SetDefaults();
    ASSERT_EQ(plotter->functions->Count(), 1);
    EXPECT_EQ((*plotter->functions)[0]->colour, 0xFF0000u);
    EXPECT_EQ((*plotter->functions)[0]->name, "f1");
    EXPECT_EQ(plotter->scaleX, 100.0L);
    EXPECT_EQ(plotter->centreY, 0.0L);
    EXPECT_FALSE(plotter->drawBorder);
    EXPECT_EQ(box->shows, 0);
}

struct MappingCase {
    const char* name;
    std::int32_t width, height;
    long double centreX, centreY, scaleX, scaleY;
    std::int32_t column, row;
    long double x, y;
};

class PlotterMapping : public PlotTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(PlotterMapping, PixelsToUnits) {
    const MappingCase& c = GetParam();
    MakePlotter(c.width, c.height);
    plotter->centreX = c.centreX;
    plotter->centreY = c.centreY;
    plotter->scaleX = c.scaleX;
    plotter->scaleY = c.scaleY;
    EXPECT_EQ(plotter->ColumnToX(c.column), c.x);
    EXPECT_EQ(plotter->RowToY(c.row), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    View, PlotterMapping,
    ::testing::Values(MappingCase{"Origin", 400, 300, 0, 0, 100, 100, 200, 150, 0, 0},
                      MappingCase{"OneUnit", 400, 300, 0, 0, 100, 100, 300, 50, 1, 1},
                      MappingCase{"OddWidthHalvesDown", 401, 301, 0, 0, 100, 100, 0, 0, -2, 1.5L},
                      MappingCase{"MovedCentre", 400, 300, -10, 5, 100, 100, 210, 155, 0, 0},
                      MappingCase{"OwnScales", 400, 300, 50, 0, 50, 25, 0, 300, -3, -6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotterView, MoveByPansAndAlwaysRedraws) {
    plotter->MoveBy(10, 5);
    EXPECT_EQ(plotter->centreX, -10.0L);
    EXPECT_EQ(plotter->centreY, 5.0L);
    EXPECT_EQ(plotter->ColumnToX(210), 0.0L);
    EXPECT_EQ(plotter->RowToY(155), 0.0L);
    EXPECT_EQ(box->shows, 1);
    plotter->MoveBy(0, 0);
    EXPECT_EQ(box->shows, 2);
    EXPECT_EQ(box->shown, plotter->picture.get());
}

TEST_F(PlotterView, ZoomScalesAboutTheCentre) {
    plotter->centreX = 50; // x = 0.5 at the centre
    plotter->Zoom(10, 0);
    EXPECT_NEAR(static_cast<double>(plotter->scaleX), 110.4622125, 1e-6);
    EXPECT_EQ(plotter->scaleY, 100.0L);
    EXPECT_NEAR(static_cast<double>(plotter->centreX / plotter->scaleX), 0.5, 1e-15);
    EXPECT_EQ(box->shows, 1);
    plotter->Zoom(-10, -3);
    EXPECT_NEAR(static_cast<double>(plotter->scaleX), 100.0, 1e-12);
    EXPECT_LT(plotter->scaleY, 100.0L);
    EXPECT_EQ(box->shows, 2);
}

struct ZoomBoundCase {
    const char* name;
    long double scaleX, scaleY;
    std::int32_t stepsX, stepsY;
    bool accepted;
};

class PlotterZoomBounds : public PlotTest, public ::testing::WithParamInterface<ZoomBoundCase> {};

// Zoom about the centre and about a pixel (the wheel's) keep the same limits.
TEST_P(PlotterZoomBounds, RefusesScalesOutsideTheRangeOnEitherAxis) {
    const ZoomBoundCase& c = GetParam();
    for (bool aboutAPixel : {false, true}) {
        plotter->scaleX = c.scaleX;
        plotter->scaleY = c.scaleY;
        plotter->centreX = 12;
        box->shows = 0;
        if (aboutAPixel)
            EXPECT_EQ(plotter->ZoomAbout(30, 40, c.stepsX, c.stepsY), c.accepted);
        else
            plotter->Zoom(c.stepsX, c.stepsY);
        EXPECT_EQ(box->shows, c.accepted ? 1 : 0) << aboutAPixel;
        if (!c.accepted) {
            EXPECT_EQ(plotter->scaleX, c.scaleX) << aboutAPixel;
            EXPECT_EQ(plotter->scaleY, c.scaleY) << aboutAPixel;
            EXPECT_EQ(plotter->centreX, 12.0L) << aboutAPixel;
        }
    }
}

TEST_F(PlotterView, ZoomAboutAPixelKeepsThePointUnderIt) {
    plotter->centreX = 37;
    plotter->centreY = -20;
    const struct {
        std::int32_t column, row, stepsX, stepsY;
    } cases[] = {{0, 0, 10, 10}, {399, 299, -25, 3}, {123, 45, 0, 40}, {200, 150, 7, 0}};
    for (const auto& c : cases) {
        const long double x = plotter->ColumnToX(c.column);
        const long double y = plotter->RowToY(c.row);
        const long double scaleY = plotter->scaleY;
        ASSERT_TRUE(plotter->ZoomAbout(c.column, c.row, c.stepsX, c.stepsY));
        EXPECT_NEAR(static_cast<double>(plotter->XToColumn(x)), c.column, 1e-9) << c.column;
        EXPECT_NEAR(static_cast<double>(plotter->YToRow(y)), c.row, 1e-9) << c.row;
        EXPECT_EQ(plotter->scaleY == scaleY, c.stepsY == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    View, PlotterZoomBounds,
    ::testing::Values(ZoomBoundCase{"AboveTheTopOnX", 99990, 100, 1, 0, false},
                      ZoomBoundCase{"AboveTheTopOnYOnly", 100, 99990, 0, 1, false},
                      ZoomBoundCase{"BelowTheBottom", 0.1L, 100, -1, 0, false},
                      ZoomBoundCase{"OneAxisBadRefusesBoth", 100, 0.1L, 5, -1, false},
                      ZoomBoundCase{"ExactlyTheTop", 100000, 100, 0, 0, true},
                      ZoomBoundCase{"ExactlyTheBottom", 0.1L, 0.1L, 0, 0, true},
                      ZoomBoundCase{"NothingToDoStillRedraws", 100, 100, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotterView, SetScaleKeepsTheCentrePointAndDoesNotDraw) {
    plotter->centreX = 50;
    plotter->SetScale(200, 200);
    EXPECT_EQ(plotter->centreX, 100.0L);
    EXPECT_EQ(plotter->centreX / plotter->scaleX, 0.5L);
    EXPECT_EQ(plotter->scaleY, 200.0L);
    EXPECT_EQ(box->shows, 0);
    plotter->SetCentre(-30, 40);
    EXPECT_EQ(plotter->centreX, -30.0L);
    EXPECT_EQ(plotter->centreY, 40.0L);
    EXPECT_EQ(box->shows, 1);
}

TEST_F(PlotterView, ResizeKeepsAtLeastOnePixel) {
    const std::int32_t sizes[][4] = {{640, 480, 640, 480}, {0, 10, 1, 10}, {-4, -4, 1, 1}};
    for (const auto& size : sizes) {
        plotter->Resize(size[0], size[1]);
        EXPECT_EQ(box->width, size[2]);
        EXPECT_EQ(box->height, size[3]);
        EXPECT_EQ(plotter->picture->Width(), size[2]);
        EXPECT_EQ(plotter->picture->Height(), size[3]);
        EXPECT_EQ(plotter->picture->Pixels().size(), static_cast<std::size_t>(size[2] * size[3]));
    }
    EXPECT_EQ(box->shows, 3);
}

TEST_F(PlotterView, ResizeBeyondTheMemoryKeepsThePicture) {
    plotter->Resize(2147483647, 2147483647);
    EXPECT_EQ(plotter->picture->Width(), 400);
    EXPECT_EQ(plotter->picture->Height(), 300);
    EXPECT_EQ(box->width, 400);
    EXPECT_EQ(box->height, 300);
    EXPECT_EQ(box->shows, 1);
}

TEST_F(PlotterView, AnEmptyPaintBoxStillGetsAPicture) {
    MakePlotter(0, -2);
    EXPECT_EQ(plotter->picture->Width(), 1);
    EXPECT_EQ(plotter->picture->Height(), 1);
    plotter->Redraw();
    EXPECT_EQ(plotter->picture->At(0, 0), plotter->axesColour);
}

TEST_F(PlotterView, PaintShowsTheLastPictureWithoutEvaluating) {
    std::vector<MathFunc*> functions = UseFunctions({"n=n+1\r\ny=x"});
    plotter->Redraw();
    const long double evaluations = functions[0]->vars.Get("n");
    EXPECT_EQ(evaluations, 400.0L);
    const PixelBuffer drawn = plotter->picture->Pixels();
    plotter->Paint();
    plotter->Paint();
    EXPECT_EQ(functions[0]->vars.Get("n"), evaluations);
    EXPECT_EQ(box->shows, 3);
    EXPECT_EQ(plotter->picture->Pixels(), drawn);
}

TEST_F(PlotterView, RedrawDrawsWhatDrawToDraws) {
    UseFunctions({"y=sin(3*x)"});
    plotter->drawBorder = true;
    plotter->Redraw();
    Picture other(400, 300);
    RasterCanvas canvas(other);
    plotter->DrawTo(canvas, 400, 300);
    EXPECT_EQ(other.Pixels(), plotter->picture->Pixels());
}

} // namespace
} // namespace curvix::testing
