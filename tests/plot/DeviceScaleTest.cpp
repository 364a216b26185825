// On a screen with more device pixels than logical ones the window's picture is drawn at the
// device's resolution; the view itself keeps its logical pixels.

#include <cstring>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

class ScaledPaintBox : public FakePaintBox {
public:
    ScaledPaintBox(std::int32_t width, std::int32_t height, double scale)
        : FakePaintBox(width, height), scale(scale) {}
    double DeviceScale() const override { return scale; }
    double scale;
};

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(DeviceScale, ScreenPictureIsDrawnWithTheDevicePixels) {
    ScaledPaintBox box(200, 150, 2.0);
    Plotter plotter(box);
    (*plotter.functions->begin())->SetText("y=sin(3*x)");
    plotter.SetScale(80.0L, 45.5L);
    plotter.centreX = 13.25L;
    plotter.centreY = -7.5L;
    const long double centreX = plotter.centreX, centreY = plotter.centreY;
    const long double scaleX = plotter.scaleX, scaleY = plotter.scaleY;

    plotter.Redraw();
    ASSERT_NE(box.shown, nullptr);
    EXPECT_EQ(box.shown->Width(), 400);
    EXPECT_EQ(box.shown->Height(), 300);
    // The view, and so the document and the mouse mapping, are untouched.
    EXPECT_TRUE(SameBits(plotter.centreX, centreX) && SameBits(plotter.centreY, centreY));
    EXPECT_TRUE(SameBits(plotter.scaleX, scaleX) && SameBits(plotter.scaleY, scaleY));
    EXPECT_EQ(plotter.picture->Width(), 200);
    EXPECT_EQ(plotter.ColumnToX(0), (0 - 100 + centreX) / scaleX);

    // Exactly the drawing of a view twice as large in every measure.
    const PixelBuffer screen = box.shown->Pixels();
    plotter.centreX *= 2;
    plotter.centreY *= 2;
    plotter.scaleX *= 2;
    plotter.scaleY *= 2;
    Picture expected(400, 300);
    RasterCanvas canvas(expected);
    plotter.DrawTo(canvas, 400, 300);
    EXPECT_EQ(screen, expected.Pixels());

    // Repainting shows the same device picture again without drawing.
    const Picture* shown = box.shown;
    plotter.Paint();
    EXPECT_EQ(box.shown, shown);
    plotter.functions->Clear();
}

TEST(DeviceScale, ScaleOfOneDrawsThePictureItself) {
    ScaledPaintBox box(120, 90, 1.0);
    Plotter plotter(box);
    plotter.Redraw();
    EXPECT_EQ(box.shown, plotter.picture.get());
    plotter.functions->Clear();
}

} // namespace
} // namespace curvix::testing
