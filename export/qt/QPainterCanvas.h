#pragma once
// A Canvas that draws through a QPainter onto any paint device (SVG, PDF, an image), with the
// geometry of the raster canvas: pixel (x, y) is the unit square at (x, y), lines are one device
// pixel wide, without antialiasing and without their end point, and a rectangle's outline lies
// inside the rectangle. Everything is clipped to the picture first, so no device ever sees the
// huge coordinates a curve near a pole produces.

#include "export/ClippedCanvas.h"

#include <QColor>
#include <QPainter>
#include <cstdint>

namespace curvix {

class QPainterCanvas final : public ClippedCanvas {
public:
    // The painter must be active and outlive the canvas; width and height are the picture's.
    QPainterCanvas(QPainter& painter, std::int32_t width, std::int32_t height);

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;

    static QColor ToQColor(Colour colour);

private:
    QPainter& painter;

    void FillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     Colour colour);
};

} // namespace curvix
