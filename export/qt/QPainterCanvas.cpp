#include "export/qt/QPainterCanvas.h"

#include "export/GdiRect.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cstdlib>

namespace curvix {

namespace {

// Poppler's rasteriser counts a sample that lies exactly on an area's right or bottom edge as
// inside, and samples at quarter pixels, so an area ending on a pixel edge would tint the next
// pixel by a quarter. Ending it this much short leaves that pixel out and costs the last one
// under 2 %.
constexpr double kEdgeInset = 1.0 / 64;

QPointF Centre(PixelPoint p) {
    return {static_cast<double>(p.x) + 0.5, static_cast<double>(p.y) + 0.5};
}

// The area the line from -> to paints without its end pixel, as a renderer that fills by
// coverage should see it: along the major axis from the edge where the first pixel begins to the
// edge where the end pixel begins, one pixel thick across the minor axis, as the raster line has
// one pixel in each column (or row). A stroke of width 1 would be thicker across a slanted line
// and its flat caps would reach into the neighbouring pixels.
QPolygonF SegmentArea(PixelPoint from, PixelPoint to) {
    const double dx = static_cast<double>(to.x - from.x);
    const double dy = static_cast<double>(to.y - from.y);
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double major = xMajor ? std::abs(dx) : std::abs(dy);
    const QPointF step(dx / major, dy / major); // one pixel along the major axis
    QPointF start = Centre(from) - 0.5 * step;
    QPointF end = Centre(to) - 0.5 * step;
    // The end lying further right (or down) along the major axis stops short of its edge.
    const QPointF inset = kEdgeInset * step;
    if ((xMajor ? dx : dy) > 0) {
        end -= inset;
    } else {
        start += inset;
    }
    const QPointF before = xMajor ? QPointF(0, -0.5) : QPointF(-0.5, 0);
    const QPointF after = xMajor ? QPointF(0, 0.5 - kEdgeInset) : QPointF(0.5 - kEdgeInset, 0);
    QPolygonF area{start + before, end + before, end + after, start + after};
    // One turning sense for every piece, so that the nonzero rule fills their overlaps once.
    const QPointF along = end - start;
    if (along.x() * after.y() - along.y() * after.x() < 0) {
        std::reverse(area.begin(), area.end());
    }
    return area;
}

// Whether the line b -> c goes on from a -> b in the same direction.
bool ContinuesStraight(PixelPoint a, PixelPoint b, PixelPoint c) {
    const std::int64_t ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    return ux * vy == uy * vx && ux * vx + uy * vy > 0;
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
    painter.fillRect(QRectF(static_cast<double>(area->left), static_cast<double>(area->top),
                            static_cast<double>(area->right - area->left) - kEdgeInset,
                            static_cast<double>(area->bottom - area->top) - kEdgeInset),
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
        } else if (run.size() >= 2 &&
                   ContinuesStraight(run[run.size() - 2], run.back(), segment.to)) {
            // The same area as the two pieces, in one: an error line is a piece per column.
            run.back() = segment.to;
            continue;
        }
        run.push_back(segment.to);
    }
}

// One filled path of the pieces of every line of the run: a renderer computes the coverage of
// the whole path at once, so pieces that meet or overlap at a corner never darken it.
void QPainterCanvas::Finish() {
    if (run.size() < 2) {
        run.clear();
        return;
    }
    if (smooth) {
        // The stroke through the pixel centres that the raster canvas draws anti-aliased: one
        // pixel wide, with round ends and joins.
        QPolygonF centres;
        centres.reserve(static_cast<qsizetype>(run.size()));
        for (const PixelPoint& corner : run) {
            centres.append(Centre(corner));
        }
        painter.setPen(QPen(ToQColor(runColour), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(centres);
        run.clear();
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t k = 1; k < run.size(); ++k) {
        path.addPolygon(SegmentArea(run[k - 1], run[k]));
        path.closeSubpath();
    }
    painter.fillPath(path, ToQColor(runColour));
    run.clear();
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) {
    Finish();
    const auto box = ClampRectangle({left, top, right, bottom}, PictureBox());
    if (!box) {
        return;
    }
    const RectangleFills fills = FillsOfRectangle(*box, !brushClear);
    if (fills.inside) {
        FillClipped(fills.inside->left, fills.inside->top, fills.inside->right,
                    fills.inside->bottom, brushColour);
    }
    for (const Box64& edge : fills.outline) {
        FillClipped(edge.left, edge.top, edge.right, edge.bottom, penColour);
    }
}

} // namespace curvix
