#include "plot/Plotter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/EvaluationWatch.h"
#include "plot/RasterCanvas.h"

namespace curvix {

namespace {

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
    centreY = kFactoryCentre;
    centreX = kFactoryCentre;
    scaleY = kFactoryScale;
    scaleX = kFactoryScale;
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
    if (drawing) {
        redrawAgain = true;
        return;
    }
    for (;;) {
        redrawAgain = false;
        const bool stopped = DrawWatched();
        paintBox.Show(*shownPicture);
        // A picture of a new size has to be drawn, even after a stop.
        if (resizePending) {
            resizePending = false;
            SetPictureSize(pendingWidth, pendingHeight);
            continue;
        }
        if (!redrawAgain || stopped)
            return;
    }
}

bool Plotter::DrawWatched() {
    // However the drawing ends (out of memory too), evaluations run again afterwards and the
    // watch hears of the end.
    struct Watching {
        Plotter& view;
        ~Watching() {
            const bool stopped = view.stopping;
            view.drawing = view.watching = view.stopping = view.presentedInProgress = false;
            view.drawingInto = nullptr;
            WatchEvaluations(nullptr, nullptr);
            ResumeEvaluations();
            if (view.redrawWatch != nullptr)
                view.redrawWatch->DrawingEnded(stopped);
        }
    };
    drawing = true;
    stopping = false;
    drawingDone = 0.0;
    watching = redrawWatch != nullptr;
    Watching watch{*this};
    if (watching) {
        redrawWatch->DrawingStarted();
        WatchEvaluations(AskWatch, this);
    }
    shownPicture = &DrawForScreen();
    return stopping;
}

bool Plotter::AskWatch(void* view) {
    return static_cast<Plotter*>(view)->WatchSaysStop();
}

bool Plotter::StopRequested(double done) {
    if (!watching)
        return false;
    drawingDone = done;
    return EvaluationsStopped() || WatchSaysStop();
}

bool Plotter::WatchSaysStop() {
    stopping = stopping || redrawWatch->StopDrawing(drawingDone);
    if (!presentedInProgress && drawingInto != nullptr && redrawWatch->ShowingProgress()) {
        presentedInProgress = true;
        paintBox.Show(*drawingInto);
    }
    return stopping;
}

const Picture& Plotter::DrawForScreen() {
    const double deviceScale = paintBox.DeviceScale();
    const auto deviceWidth = static_cast<std::int64_t>(picture->Width() * deviceScale + 0.5);
    const auto deviceHeight = static_cast<std::int64_t>(picture->Height() * deviceScale + 0.5);
    if (!(deviceScale > 1.0) || deviceWidth > INT32_MAX || deviceHeight > INT32_MAX ||
        !devicePicture.Resize(static_cast<std::int32_t>(deviceWidth),
                              static_cast<std::int32_t>(deviceHeight))) {
        RasterCanvas canvas(*picture);
        drawingInto = picture.get();
        DrawTo(canvas, picture->Width(), picture->Height());
        return *picture;
    }
    // For this drawing alone the view is measured in device pixels. The fields come back bit for
    // bit however the drawing ends: an exception (out of memory) must not leave the view, and so
    // the document, scaled.
    struct RestoreView {
        Plotter& view;
        const long double centreX, centreY, scaleX, scaleY;
        const std::int32_t textPixels;
        ~RestoreView() {
            view.layers.textPixels = textPixels;
            view.centreX = centreX;
            view.centreY = centreY;
            view.scaleX = scaleX;
            view.scaleY = scaleY;
        }
    } restore{*this, centreX, centreY, scaleX, scaleY, layers.textPixels};
    layers.textPixels = static_cast<std::int32_t>(layers.textPixels * deviceScale + 0.5);
    centreX *= deviceScale;
    centreY *= deviceScale;
    scaleX *= deviceScale;
    scaleY *= deviceScale;
    RasterCanvas canvas(devicePicture);
    drawingInto = &devicePicture;
    DrawTo(canvas, devicePicture.Width(), devicePicture.Height());
    return devicePicture;
}

void Plotter::Paint() {
    paintBox.Show(shownPicture != nullptr ? *shownPicture : *picture);
}

void Plotter::DrawTo(Canvas& canvas, std::int32_t width, std::int32_t height) {
    parameters.Apply({functions->begin(), functions->end()});
    DrawGrid(canvas, width, height);
    if (layers.smoothCurves)
        canvas.SetSmoothLines(true);
    DrawCurves(canvas, width, height);
    if (layers.smoothCurves)
        canvas.SetSmoothLines(false);
    if (drawBorder && !stopping)
        DrawBorder(canvas, width, height);
    if (!stopping && (layers.axisNumbers || layers.legend != LegendCorner::None))
        DrawLayers(canvas, width, height);
}

void Plotter::Resize(std::int32_t width, std::int32_t height) {
    if (drawing) {
        resizePending = true;
        pendingWidth = width;
        pendingHeight = height;
        return;
    }
    SetPictureSize(width, height);
    Redraw();
}

void Plotter::SetPictureSize(std::int32_t width, std::int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A size that no memory can hold (a document may bring any window size) keeps the picture
    // as it is, and the paint box with it.
    if (!picture->Resize(width, height)) {
        width = picture->Width();
        height = picture->Height();
    }
    paintBox.SetSize(width, height);
}

void Plotter::MoveBy(std::int32_t dx, std::int32_t dy) {
    centreX -= dx;
    centreY += dy;
    Redraw();
}

namespace {

// Written so that a scale that is not a number is refused too.
bool WithinZoomLimits(long double newScaleX, long double newScaleY) {
    return newScaleX <= Plotter::kLargestScale && newScaleX >= Plotter::kSmallestScale &&
           newScaleY <= Plotter::kLargestScale && newScaleY >= Plotter::kSmallestScale;
}

} // namespace

void Plotter::Zoom(std::int32_t stepsX, std::int32_t stepsY) {
    long double factorX = std::pow(kZoomFactor, static_cast<long double>(stepsX));
    long double factorY = std::pow(kZoomFactor, static_cast<long double>(stepsY));
    long double newScaleX = scaleX * factorX;
    long double newScaleY = scaleY * factorY;
    if (!WithinZoomLimits(newScaleX, newScaleY))
        return;
    scaleX = newScaleX;
    scaleY = newScaleY;
    SetCentre(centreX * factorX, centreY * factorY);
}

bool Plotter::ZoomAbout(std::int32_t column, std::int32_t row, std::int32_t stepsX,
                        std::int32_t stepsY) {
    const long double newScaleX = scaleX * std::pow(kZoomFactor, static_cast<long double>(stepsX));
    const long double newScaleY = scaleY * std::pow(kZoomFactor, static_cast<long double>(stepsY));
    if (!WithinZoomLimits(newScaleX, newScaleY))
        return false;
    // The point's units times the new scale, shifted so that it lands on the pixel again.
    const long double unitsX = ColumnToX(column);
    const long double unitsY = RowToY(row);
    const std::int32_t halfW = picture->Width() / 2;
    const std::int32_t halfH = picture->Height() / 2;
    SetScale(newScaleX, newScaleY);
    SetCentre(unitsX * newScaleX + halfW - column, row + unitsY * newScaleY - halfH);
    return true;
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

long double Plotter::XToColumn(long double x) const {
    return x * scaleX + picture->Width() / 2 - centreX;
}

long double Plotter::YToRow(long double y) const {
    return picture->Height() / 2 + centreY - y * scaleY;
}

} // namespace curvix
