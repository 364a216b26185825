#include "plot/Plotter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plot/RasterCanvas.h"

namespace curvix {

namespace {

constexpr long double kScaleLow = 0.1L;
constexpr long double kScaleHigh = 100000.0L;
// 1.01 as a double, widened.
constexpr long double kZoomFactor = static_cast<long double>(1.01);

} // namespace

Plotter::Plotter(PaintBox& box)
    : paintBox(box),
      picture(std::make_unique<Picture>(std::max(box.Width(), 1), std::max(box.Height(), 1))) {
    if (picture->Pixels().empty())
        picture->Resize(1, 1);
    SetDefaults();
}

void Plotter::SetDefaults() {
    functions = std::make_unique<FuncList>();
    functionsCreated = 0;
    functions->Add(new MathFunc());
    parameters.Clear();
    otherExtensionRecords.clear();
    centreY = 0.0L;
    centreX = 0.0L;
    scaleY = 100.0L;
    scaleX = 100.0L;
    backgroundColour = 0xF9FFF9;
    axesColour = 0x008000;
    majorGridColour = 0x80FF80;
    minorGridColour = 0xE0FFE0;
    errorColour = 0x0000FF;
    drawBorder = false;
    drawAxisX = true;
    drawAxisY = true;
    drawMajorGrid = true;
    drawMinorGrid = true;
    drawErrorLines = true;
}

void Plotter::Redraw() {
    shownPicture = &DrawForScreen();
    paintBox.Show(*shownPicture);
}

const Picture& Plotter::DrawForScreen() {
    const double deviceScale = paintBox.DeviceScale();
    const auto deviceWidth = static_cast<std::int64_t>(picture->Width() * deviceScale + 0.5);
    const auto deviceHeight = static_cast<std::int64_t>(picture->Height() * deviceScale + 0.5);
    if (!(deviceScale > 1.0) || deviceWidth > INT32_MAX || deviceHeight > INT32_MAX ||
        !devicePicture.Resize(static_cast<std::int32_t>(deviceWidth),
                              static_cast<std::int32_t>(deviceHeight))) {
        RasterCanvas canvas(*picture);
        DrawTo(canvas, picture->Width(), picture->Height());
        return *picture;
    }
    // For this drawing alone the view is measured in device pixels. The fields come back bit for
    // bit however the drawing ends: an exception (out of memory) must not leave the view, and so
    // the document, scaled.
    struct RestoreView {
        Plotter& view;
        const long double centreX, centreY, scaleX, scaleY;
        ~RestoreView() {
            view.centreX = centreX;
            view.centreY = centreY;
            view.scaleX = scaleX;
            view.scaleY = scaleY;
        }
    } restore{*this, centreX, centreY, scaleX, scaleY};
    centreX *= deviceScale;
    centreY *= deviceScale;
    scaleX *= deviceScale;
    scaleY *= deviceScale;
    RasterCanvas canvas(devicePicture);
    DrawTo(canvas, devicePicture.Width(), devicePicture.Height());
    return devicePicture;
}

void Plotter::Paint() {
    paintBox.Show(shownPicture != nullptr ? *shownPicture : *picture);
}

void Plotter::DrawTo(Canvas& canvas, std::int32_t width, std::int32_t height) {
    parameters.Apply({functions->begin(), functions->end()});
    DrawGrid(canvas, width, height);
    DrawCurves(canvas, width, height);
    if (drawBorder)
        DrawBorder(canvas, width, height);
}

void Plotter::Resize(std::int32_t width, std::int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A size that no memory can hold (a document may bring any window size) keeps the picture
    // as it is, and the paint box with it.
    if (!picture->Resize(width, height)) {
        width = picture->Width();
        height = picture->Height();
    }
    paintBox.SetSize(width, height);
    Redraw();
}

void Plotter::MoveBy(std::int32_t dx, std::int32_t dy) {
    centreX -= dx;
    centreY += dy;
    Redraw();
}

void Plotter::Zoom(std::int32_t stepsX, std::int32_t stepsY) {
    long double factorX = std::pow(kZoomFactor, static_cast<long double>(stepsX));
    long double factorY = std::pow(kZoomFactor, static_cast<long double>(stepsY));
    long double newScaleX = scaleX * factorX;
    long double newScaleY = scaleY * factorY;
    // Written so that a scale that is not a number is refused too.
    if (!(newScaleX <= kScaleHigh && newScaleX >= kScaleLow && newScaleY <= kScaleHigh &&
          newScaleY >= kScaleLow))
        return;
    scaleX = newScaleX;
    scaleY = newScaleY;
    SetCentre(centreX * factorX, centreY * factorY);
}

void Plotter::SetScale(long double newScaleX, long double newScaleY) {
    centreX = (centreX / scaleX) * newScaleX;
    centreY = (centreY / scaleY) * newScaleY;
    scaleX = newScaleX;
    scaleY = newScaleY;
}

void Plotter::SetCentre(long double newCentreX, long double newCentreY) {
    centreX = newCentreX;
    centreY = newCentreY;
    Redraw();
}

long double Plotter::ColumnToX(std::int32_t column) const {
    std::int32_t halfW = picture->Width() / 2;
    return (static_cast<long double>(column) - halfW + centreX) / scaleX;
}

long double Plotter::RowToY(std::int32_t row) const {
    std::int32_t halfH = picture->Height() / 2;
    return (static_cast<long double>(halfH) - row + centreY) / scaleY;
}

} // namespace curvix
