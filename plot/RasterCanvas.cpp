#include "plot/RasterCanvas.h"

#include "plot/GdiLine.h"
#include "plot/GdiRectangle.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace curvix {

namespace {

// Filling is most of the cost of a picture without curves. Short spans take the widest stores
// the processor has.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
FillShortSpan(Colour* pixels, std::size_t count, Colour colour) {
    std::fill(pixels, pixels + count, colour);
}

// From a few kilobytes on, the string store writes whole cache lines without reading them first,
// as clearing memory does; ordinary stores read every line of a picture larger than the cache
// before they write it, which doubles the traffic.
constexpr std::size_t kStringFillPixels = 512;

void FillPixels(Colour* pixels, std::size_t count, Colour colour) {
#if defined(__x86_64__)
    if (count >= kStringFillPixels) {
        asm volatile("rep stosl" : "+D"(pixels), "+c"(count) : "a"(colour) : "memory");
        return;
    }
#endif
    FillShortSpan(pixels, count, colour);
}

// Rows [1, rowCount) of a block of whole rows become copies of row 0, in copies that double in
// size: the C library makes large copies with the string move, which writes without reading,
// like the fill, where a copy row by row would read every line it writes.
void ReplicateFirstRow(Colour* block, std::size_t rowLength, std::size_t rowCount) {
    for (std::size_t done = 1; done < rowCount;) {
        const std::size_t rows = std::min(done, rowCount - done);
        std::memcpy(block + done * rowLength, block, rows * rowLength * sizeof(Colour));
        done += rows;
    }
}

// Vertical spans in one colour, clipped to the picture: what the lines of a curve to the next
// column paint.
struct ColumnPainter {
    Colour* pixels;
    std::size_t stride;
    std::int64_t width, height;
    Colour pen;

    // The rows top to bottom, both included, of one column, as far as they lie in the picture.
    void Paint(std::int64_t column, std::int64_t top, std::int64_t bottom) const {
        if (column < 0 || column >= width)
            return;
        top = std::max<std::int64_t>(top, 0);
        bottom = std::min<std::int64_t>(bottom, height - 1);
        if (top > bottom)
            return;
        Colour* pixel = pixels + static_cast<std::size_t>(top) * stride + column;
        for (std::int64_t row = top; row <= bottom; ++row, pixel += stride)
            *pixel = pen;
    }

    // The line from (column, fromRow) to (column + 1, toRow) by the rule of GdiLine: a flat one
    // is its start pixel alone; a steep one (|dx| = |dy| = 1 included) of m = |toRow - fromRow|
    // steps paints step k in the first column while 2k < m + 1, so the first (m + 2) / 2 steps
    // there and the rest in the second column, the end row left out.
    void StepToNextColumn(std::int64_t column, std::int64_t fromRow, std::int64_t toRow) const {
        if (toRow == fromRow) {
            Paint(column, fromRow, fromRow);
        } else if (toRow > fromRow) {
            const std::int64_t firstSteps = (toRow - fromRow + 2) / 2;
            Paint(column, fromRow, fromRow + firstSteps - 1);
            Paint(column + 1, fromRow + firstSteps, toRow - 1);
        } else {
            const std::int64_t firstSteps = (fromRow - toRow + 2) / 2;
            Paint(column, fromRow - firstSteps + 1, fromRow);
            Paint(column + 1, toRow + 1, fromRow - firstSteps);
        }
    }
};

} // namespace

void RasterCanvas::Fill(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom, Colour colour) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, picture.Width());
    bottom = std::min<std::int64_t>(bottom, picture.Height());
    if (left >= right || top >= bottom)
        return;
    auto y = static_cast<std::int32_t>(top);
    if (left == 0 && right == picture.Width()) {
        FillPixels(picture.Row(y), static_cast<std::size_t>((bottom - top) * right), colour);
        return;
    }
    if (right - left == 1) { // a vertical line: steep curves draw many
        Colour* pixels = picture.Pixels().data();
        const std::size_t stride = picture.Stride();
        for (std::size_t index = static_cast<std::size_t>(top) * stride + left,
                         last = static_cast<std::size_t>(bottom - 1) * stride + left;
             index <= last; index += stride)
            pixels[index] = colour;
        return;
    }
    for (; y < bottom; ++y)
        FillPixels(picture.Row(y) + left, static_cast<std::size_t>(right - left), colour);
}

void RasterCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom) {
    BlendSmoothLines();
    Fill(left, top, right, bottom, brush);
}

void RasterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
    BlendSmoothLines();
    const Box64 rectangle = NormalRectangle({left, top, right, bottom});
    if (rectangle.right - rectangle.left < 1 || rectangle.bottom - rectangle.top < 1)
        return;
    const RectangleFills fills = FillsOfRectangle(rectangle, brushSolid);
    if (fills.inside)
        Fill(fills.inside->left, fills.inside->top, fills.inside->right, fills.inside->bottom,
             brush);
    for (const Box64& edge : fills.outline)
        Fill(edge.left, edge.top, edge.right, edge.bottom, pen);
}

void RasterCanvas::FillGrid(std::int32_t width, std::int32_t height, const GridLine* verticals,
                            std::size_t verticalCount, const GridLine* horizontals,
                            std::size_t horizontalCount, bool ownColours, Colour penColour,
                            const GridAxes& axes) {
    const std::int32_t pictureWidth = picture.Width(), pictureHeight = picture.Height();
    if (width < pictureWidth || height < pictureHeight || pictureWidth == 0 || pictureHeight == 0) {
        Canvas::FillGrid(width, height, verticals, verticalCount, horizontals, horizontalCount,
                         ownColours, penColour, axes);
        return;
    }
    if (!ownColours)
        pen = penColour;
    std::vector<Colour>& templateRow = floorRow;
    templateRow.assign(static_cast<std::size_t>(pictureWidth), brush);
    for (std::size_t i = 0; i < verticalCount; ++i) {
        if (ownColours)
            pen = verticals[i].colour;
        if (verticals[i].position >= 0 && verticals[i].position < pictureWidth)
            templateRow[static_cast<std::size_t>(verticals[i].position)] = pen;
    }
    // A horizontal line covers its whole row; a later one over the same row wins.
    std::vector<std::int64_t>& rowColour = floorRowColours;
    rowColour.assign(static_cast<std::size_t>(pictureHeight), -1);
    for (std::size_t i = 0; i < horizontalCount; ++i) {
        if (ownColours)
            pen = horizontals[i].colour;
        if (horizontals[i].position >= 0 && horizontals[i].position < pictureHeight)
            rowColour[static_cast<std::size_t>(horizontals[i].position)] = pen;
    }
    // The axes go over the lines: the y axis in the template and in every horizontal line, the
    // x axis as one more horizontal line, in the colour the y axis has too.
    const bool yAxisInside = axes.drawY && axes.column >= 0 && axes.column < pictureWidth;
    if (yAxisInside)
        templateRow[static_cast<std::size_t>(axes.column)] = axes.colour;
    if (axes.drawX && axes.row >= 0 && axes.row < pictureHeight)
        rowColour[static_cast<std::size_t>(axes.row)] = axes.colour;
    for (std::int32_t y = 0; y < pictureHeight;) {
        const std::int64_t solid = rowColour[static_cast<std::size_t>(y)];
        if (solid >= 0) {
            FillPixels(picture.Row(y), templateRow.size(), static_cast<Colour>(solid));
            if (yAxisInside)
                picture.Row(y)[axes.column] = axes.colour;
            ++y;
            continue;
        }
        // The rows up to the next horizontal line are all the template.
        std::int32_t end = y + 1;
        while (end < pictureHeight && rowColour[static_cast<std::size_t>(end)] < 0)
            ++end;
        std::memcpy(picture.Row(y), templateRow.data(), templateRow.size() * sizeof(Colour));
        ReplicateFirstRow(picture.Row(y), templateRow.size(), static_cast<std::size_t>(end - y));
        y = end;
    }
    if (axes.drawX || axes.drawY)
        pen = axes.colour;
    if (axes.drawY) {
        penX = axes.column;
        penY = height;
    } else if (axes.drawX) {
        penX = width;
        penY = axes.row;
    } else if (horizontalCount > 0) {
        penX = width;
        penY = horizontals[horizontalCount - 1].position;
    } else if (verticalCount > 0) {
        penX = verticals[verticalCount - 1].position;
        penY = height;
    }
}

// The curves' lines other than their runs go to the next column too: error lines, breaks and
// the entries into the picture.
void RasterCanvas::LineTo(std::int32_t x, std::int32_t y) {
    if (smooth)
        DrawSmoothLine(penX, penY, x, y);
    else if (x == static_cast<std::int64_t>(penX) + 1)
        ColumnPainter{picture.Pixels().data(), picture.Stride(), picture.Width(), picture.Height(),
                      pen}
            .StepToNextColumn(penX, penY, y);
    else
        DrawLine(penX, penY, x, y);
    penX = x;
    penY = y;
}

void RasterCanvas::PolylineTo(const std::int32_t* xs, const std::int32_t* ys, std::size_t count) {
    if (smooth) {
        Canvas::PolylineTo(xs, ys, count);
        return;
    }
    const ColumnPainter painter{picture.Pixels().data(), picture.Stride(), picture.Width(),
                                picture.Height(), pen};
    // The pen stays in locals: the pixels written could alias the members, so the compiler would
    // store and reload them at every point.
    std::int32_t x = penX, y = penY;
    for (std::size_t k = 0; k < count; ++k) {
        if (xs[k] == static_cast<std::int64_t>(x) + 1)
            painter.StepToNextColumn(x, y, ys[k]);
        else
            DrawLine(x, y, xs[k], ys[k]);
        x = xs[k];
        y = ys[k];
    }
    penX = x;
    penY = y;
}

void RasterCanvas::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t width = picture.Width(), height = picture.Height();
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    if ((dx == 0 && dy == 0) || width == 0 || height == 0)
        return;
    // The end point is left out, so a horizontal or vertical line is a half-open span.
    if (dy == 0) {
        if (dx > 0)
            Fill(x0, y0, x1, y0 + 1, pen);
        else
            Fill(x1 + 1, y0, x0 + 1, y0 + 1, pen);
        return;
    }
    if (dx == 0) {
        if (dy > 0)
            Fill(x0, y0, x0 + 1, y1, pen);
        else
            Fill(x0, y1 + 1, x0 + 1, y0 + 1, pen);
        return;
    }

    const GdiLine line({x0, y0}, {x1, y1});
    std::int64_t firstStep = 0, lastStep = line.Steps() - 1;
    const bool inside = x0 >= 0 && x0 < width && y0 >= 0 && y0 < height && x1 >= 0 && x1 < width &&
                        y1 >= 0 && y1 < height;
    if (!inside && !line.VisibleSteps({0, 0, width, height}, firstStep, lastStep))
        return;
    const GdiLine::Walk walk = line.WalkFrom(firstStep);
    std::int64_t remainder = walk.remainder;

    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(picture.Stride());
    const std::ptrdiff_t majorStep = line.XMajor() ? line.MajorSign() : line.MajorSign() * stride;
    const std::ptrdiff_t minorStep = line.XMajor() ? line.MinorSign() * stride : line.MinorSign();
    const std::int64_t twoMajor = 2 * line.Steps(), twoMinor = 2 * line.MinorLength();
    Colour* pixels = picture.Pixels().data();
    std::ptrdiff_t index = static_cast<std::ptrdiff_t>(walk.pixel.y) * stride + walk.pixel.x;
    for (std::int64_t step = firstStep; step <= lastStep; ++step) {
        pixels[index] = pen;
        index += majorStep;
        remainder += twoMinor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            index += minorStep;
        }
    }
}

} // namespace curvix
