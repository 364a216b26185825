#include "export/qt/QPainterCanvas.h"

#include "export/GdiRect.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPen>
#include <QRect>

namespace curvix {

QPainterCanvas::QPainterCanvas(QPainter& painter, std::int32_t width, std::int32_t height)
    : ClippedCanvas(width, height), painter(painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QColor QPainterCanvas::ToQColor(Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void QPainterCanvas::FillClipped(std::int64_t left, std::int64_t top, std::int64_t right,
                                 std::int64_t bottom, Colour colour) {
    const auto area = ClipFill({left, top, right, bottom}, PictureBox());
    if (!area) {
        return;
    }
    painter.fillRect(QRect(static_cast<int>(area->left), static_cast<int>(area->top),
                           static_cast<int>(area->right - area->left),
                           static_cast<int>(area->bottom - area->top)),
                     ToQColor(colour));
}

void QPainterCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
    // Like the raster canvas, a fill uses the last brush colour even while the brush is clear.
    FillClipped(left, top, right, bottom, brushColour);
}

void QPainterCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const auto segments = ClipLineTo(x, y);
    if (segments.empty()) {
        return;
    }
    // A flat-capped stroke from the first pixel to the end pixel covers the first and leaves the
    // end out, as the raster canvas does, and the segments of a polyline meet without gaps. A
    // vector device puts pixel (x, y) at the square from (x, y) to (x + 1, y + 1), so the stroke
    // runs through its centre; the aliased raster engine already paints a one-pixel stroke to
    // the right of and below its points.
    const bool raster =
        painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
    const double centre = raster ? 0.0 : 0.5;
    QPen pen(ToQColor(penColour));
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const LineSegment& segment : segments) {
        painter.drawLine(QLineF(static_cast<double>(segment.from.x) + centre,
                                static_cast<double>(segment.from.y) + centre,
                                static_cast<double>(segment.to.x) + centre,
                                static_cast<double>(segment.to.y) + centre));
    }
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) {
    const auto box = ClampRectangle({left, top, right, bottom}, PictureBox());
    if (!box) {
        return;
    }
    const Box64& r = *box;
    if (!brushClear) {
        FillClipped(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, brushColour);
    }
    FillClipped(r.left, r.top, r.right, r.top + 1, penColour);
    FillClipped(r.left, r.bottom - 1, r.right, r.bottom, penColour);
    FillClipped(r.left, r.top, r.left + 1, r.bottom, penColour);
    FillClipped(r.right - 1, r.top, r.right, r.bottom, penColour);
}

} // namespace curvix
