// Background, minor and major grid, axes and border.

#include <cmath>
#include <cstdint>
#include <vector>

#include "plot/Plotter.h"

namespace curvix {

namespace {

// The largest 5 x 10^k (k <= 10) not above the scale gives a minor step of 5 to 50 pixels.
long double MinorStep(long double scale) {
    long double d = 5e10L;
    // The test of d itself ends the search for a scale of zero or below, which a document may
    // bring although no view within the scale bounds has one.
    while (d > scale && d > 0.0L)
        d *= 0.1L;
    return 5.0L / d;
}

// The lines of one direction, in the order they are drawn (increasing value).
std::vector<Canvas::GridLine> LinesOfAxis(long double centre, long double scale, std::int32_t half,
                                          std::int32_t extent, bool vertical, bool minorGrid,
                                          bool bothGrids, Colour majorColour, Colour minorColour) {
    std::vector<Canvas::GridLine> lines;
    const long double minorStep = MinorStep(scale);
    const long double majorStep = 10.0L * minorStep;
    const long double step = minorGrid ? minorStep : majorStep;
    const long double first = FloorOf(((centre - half) / scale) / step) * step;
    const long double end = FloorOf(((half + centre) / scale) / step + 1.0L) * step;
    if (!std::isfinite(first) || !std::isfinite(end) || !(step > 0.0L))
        return lines;
    // Lines are at least 5 pixels apart, so no more than extent / 5 + 2 lie between first and
    // end; rounding in the sum below may leave v just under end once more, and that line is
    // drawn too. Far from the origin the sum may stop advancing, or advance by less than a step;
    // the bound keeps such a view from looping over lines that cannot be seen.
    std::int64_t linesLeft = extent / 5 + 3;
    for (long double v = first; v < end && linesLeft > 0; v += step, --linesLeft) {
        Colour colour = majorColour;
        if (bothGrids) {
            long double nearestMajor = FloorOf(v / majorStep + 0.5L) * majorStep;
            colour = std::fabs(nearestMajor - v) <= 1e-10L ? majorColour : minorColour;
        }
        lines.push_back(
            {vertical ? PixelOf(v * scale + half - centre) : PixelOf(-v * scale + half + centre),
             colour});
    }
    return lines;
}

} // namespace

void Plotter::DrawGrid(Canvas& canvas, std::int32_t width, std::int32_t height) {
    const std::int32_t halfW = width / 2, halfH = height / 2;
    const Canvas::GridAxes axes{drawAxisX, drawAxisY, PixelOf(halfH + centreY),
                                PixelOf(halfW - centreX), axesColour};
    canvas.SetBrushColour(backgroundColour);
    std::vector<Canvas::GridLine> columns, rows;
    const bool anyGrid = drawMinorGrid || drawMajorGrid;
    const bool bothGrids = drawMinorGrid && drawMajorGrid;
    if (anyGrid) {
        columns = LinesOfAxis(centreX, scaleX, halfW, width, true, drawMinorGrid, bothGrids,
                              majorGridColour, minorGridColour);
        // Drawn from the bottom of the picture upwards.
        rows = LinesOfAxis(centreY, scaleY, halfH, height, false, drawMinorGrid, bothGrids,
                           majorGridColour, minorGridColour);
    }
    // Without a grid the floor is the fill and the axes, and no pen is set for lines: as if
    // each of the no lines had its own colour.
    canvas.FillGrid(width, height, columns.data(), columns.size(), rows.data(), rows.size(),
                    bothGrids || !anyGrid, drawMinorGrid ? minorGridColour : majorGridColour, axes);
}

void Plotter::DrawBorder(Canvas& canvas, std::int32_t width, std::int32_t height) {
    canvas.SetPenColour(BlendColours(0x000000, backgroundColour, 1, 1));
    canvas.SetBrushClear();
    canvas.Rectangle(0, 0, width, height);
}

} // namespace curvix
