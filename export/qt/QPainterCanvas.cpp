#include "export/qt/QPainterCanvas.h"

#include "export/GdiLine.h"
#include "export/GdiRect.h"

#include <QLineF>
#include <QPen>
#include <QRect>

namespace curvix {

QPainterCanvas::QPainterCanvas(QPainter& painter, std::int32_t width, std::int32_t height)
    : painter(painter), width(width), height(height) {
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QColor QPainterCanvas::ToQColor(Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void QPainterCanvas::FillClipped(std::int64_t left, std::int64_t top, std::int64_t right,
                                 std::int64_t bottom, Colour colour) {
    const auto area = ClipFill({left, top, right, bottom}, {0, 0, width, height});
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
    const PixelPoint from{positionX, positionY};
    positionX = x;
    positionY = y;
    const auto segments = ClipLine(from, {x, y}, {0, 0, width, height});
    if (segments.empty()) {
        return;
    }
    // A square cap of half a pixel makes a line between pixel centres cover its first and last
    // pixel whole, as the raster canvas paints them.
    QPen pen(ToQColor(penColour));
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const LineSegment& segment : segments) {
        const GdiLine line(segment.from, segment.to);
        const PixelPoint last = line.Pixel(line.Steps() - 1);
        if (last == segment.from) {
            FillClipped(last.x, last.y, last.x + 1, last.y + 1, penColour);
            continue;
        }
        painter.drawLine(QLineF(
            static_cast<double>(segment.from.x) + 0.5, static_cast<double>(segment.from.y) + 0.5,
            static_cast<double>(last.x) + 0.5, static_cast<double>(last.y) + 0.5));
    }
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) {
    const auto box = ClampRectangle({left, top, right, bottom}, {0, 0, width, height});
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
