// Background, minor and major grid, axes and border.

#include <cmath>
#include <cstdint>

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

struct GridAxis {
    long double centre;  // centreX, or centreY
    long double scale;   // scaleX, or scaleY
    std::int32_t half;   // halfW, or halfH
    std::int32_t extent; // W, or H
    bool vertical;       // lines of constant x
};

} // namespace

void Plotter::DrawGrid(Canvas& canvas, std::int32_t width, std::int32_t height) {
    const std::int32_t halfW = width / 2, halfH = height / 2;
    canvas.SetBrushColour(backgroundColour);
    canvas.FillRect(0, 0, width, height);

    if (drawMinorGrid || drawMajorGrid) {
        const bool bothGrids = drawMinorGrid && drawMajorGrid;
        if (!drawMinorGrid)
            canvas.SetPenColour(majorGridColour);
        else if (!drawMajorGrid)
            canvas.SetPenColour(minorGridColour);
        const GridAxis axes[] = {{centreX, scaleX, halfW, width, true},
                                 {centreY, scaleY, halfH, height, false}};
        for (const GridAxis& axis : axes) {
            const long double minorStep = MinorStep(axis.scale);
            const long double majorStep = 10.0L * minorStep;
            const long double step = drawMinorGrid ? minorStep : majorStep;
            const long double first =
                std::floor(((axis.centre - axis.half) / axis.scale) / step) * step;
            const long double end =
                std::floor(((axis.half + axis.centre) / axis.scale) / step + 1.0L) * step;
            if (!std::isfinite(first) || !std::isfinite(end) || !(step > 0.0L))
                continue;
            // Lines are at least 5 pixels apart, so no more than this many can be visible. Far
            // from the origin the sum below may stop advancing, or advance by less than a step;
            // the bound keeps such a view from looping over lines that cannot be seen.
            std::int64_t linesLeft = axis.extent / 5 + 2;
            for (long double v = first; v < end && linesLeft > 0; v += step, --linesLeft) {
                if (bothGrids) {
                    long double nearestMajor = std::floor(v / majorStep + 0.5L) * majorStep;
                    canvas.SetPenColour(std::fabs(nearestMajor - v) <= 1e-10L ? majorGridColour
                                                                              : minorGridColour);
                }
                if (axis.vertical) {
                    std::int32_t column = PixelOf(v * axis.scale + axis.half - axis.centre);
                    canvas.MoveTo(column, 0);
                    canvas.LineTo(column, height);
                } else {
                    std::int32_t row = PixelOf(-v * axis.scale + axis.half + axis.centre);
                    canvas.MoveTo(0, row);
                    canvas.LineTo(width, row);
                }
            }
        }
    }

    if (!drawAxisX && !drawAxisY)
        return;
    canvas.SetPenColour(axesColour);
    if (drawAxisX) {
        std::int32_t row0 = PixelOf(halfH + centreY);
        canvas.MoveTo(0, row0);
        canvas.LineTo(width, row0);
    }
    if (drawAxisY) {
        std::int32_t col0 = PixelOf(halfW - centreX);
        canvas.MoveTo(col0, 0);
        canvas.LineTo(col0, height);
    }
}

void Plotter::DrawBorder(Canvas& canvas, std::int32_t width, std::int32_t height) {
    canvas.SetPenColour(BlendColours(0x000000, backgroundColour, 1, 1));
    canvas.SetBrushClear();
    canvas.Rectangle(0, 0, width, height);
}

} // namespace curvix
