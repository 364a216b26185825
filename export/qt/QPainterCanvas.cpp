#include "export/qt/QPainterCanvas.h"

#include "export/GdiRect.h"

#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace curvix {

namespace {

// Half a step of the line from -> to along its major axis, which moves half a pixel there.
QPointF HalfStep(PixelPoint from, PixelPoint to) {
    const double dx = static_cast<double>(to.x - from.x);
    const double dy = static_cast<double>(to.y - from.y);
    const double major = std::max(std::abs(dx), std::abs(dy));
    return {0.5 * dx / major, 0.5 * dy / major};
}

QPointF Centre(PixelPoint p) {
    return {static_cast<double>(p.x) + 0.5, static_cast<double>(p.y) + 0.5};
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, std::int32_t width, std::int32_t height)
    : ClippedCanvas(width, height), painter(painter) {
    // Vector devices ignore it; an image then shows what an antialiasing reader shows.
    painter.setRenderHint(QPainter::Antialiasing, true);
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
    Finish();
    // Like the raster canvas, a fill uses the last brush colour even while the brush is clear.
    FillClipped(left, top, right, bottom, brushColour);
}

void QPainterCanvas::LineTo(std::int32_t x, std::int32_t y) {
    for (const LineSegment& segment : ClipLineTo(x, y)) {
        if (segment.from == segment.to) {
            continue;
        }
        if (run.empty() || run.back() != segment.from || runColour != penColour) {
            Finish();
            run.push_back(segment.from);
            runColour = penColour;
        }
        run.push_back(segment.to);
    }
}

// A flat-capped stroke through the pixel centres would cover half of the first pixel and half of
// the end pixel, which is not painted. Each line paints its start and not its end, so within a
// run every corner pixel is painted by the line leaving it: the path runs through the centres,
// except that it starts half a step before the first pixel's centre and ends half a step before
// the end pixel's centre, at the edges of the painted pixels.
void QPainterCanvas::Finish() {
    if (run.size() < 2) {
        run.clear();
        return;
    }
    QPolygonF path;
    path.reserve(static_cast<qsizetype>(run.size()));
    for (const PixelPoint& corner : run) {
        path.append(Centre(corner));
    }
    path.front() -= HalfStep(run[0], run[1]);
    path.back() -= HalfStep(run[run.size() - 2], run.back());
    // One unit of the picture wide, so that the stroke scales with the picture as its pixels do;
    // a miter join fills the corner pixel of a bend whole.
    QPen pen(ToQColor(runColour), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    run.clear();
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) {
    Finish();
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
