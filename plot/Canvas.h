#pragma once
// The drawing surface of the whole picture, with the semantics of the classic Windows GDI on
// which every picture test relies:
//  - FillRect(l, t, r, b) fills x in [l, r), y in [t, b) with the brush colour.
//  - LineTo(x, y) draws a one-pixel line from the current position to (x, y) without painting
//    the end point, then moves there.
//  - Rectangle(l, t, r, b) with a clear brush paints the outline x = l, x = r - 1, y = t,
//    y = b - 1 in the pen colour (with a solid brush it also fills the inside).
//  - Text(x, y, text, align, pixelSize) writes UTF-8 text in the pen colour, in the one font of
//    pictures (plot/TextFont.h) at pixelSize pixels to the em, anchored at (x, y) as GDI's text
//    alignment flags anchor it; nothing else of the canvas changes.
// Coordinates may be anywhere in the 32-bit range; every canvas clips exactly, and the cost of a
// line is that of the pixels that land inside the target.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace curvix {

using Colour = std::uint32_t; // 0x00BBGGRR

// Where the anchor point of a text lies on the text's box, as GDI's TA_ flags put it: left edge,
// centre or right edge; top of the font's cell (ascent above the baseline), the baseline, or the
// bottom of the cell (descent below it).
enum class TextHorizontal : std::uint8_t { Left, Centre, Right };
enum class TextVertical : std::uint8_t { Top, Baseline, Bottom };
struct TextAlign {
    TextHorizontal horizontal = TextHorizontal::Left;
    TextVertical vertical = TextVertical::Top;
    bool operator==(const TextAlign&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void SetPenColour(Colour colour) = 0;
    virtual void SetBrushColour(Colour colour) = 0; // also makes the brush solid
    virtual void SetBrushClear() = 0;
    virtual void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    virtual void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom) = 0;
    // Every canvas of the program draws texts; one that only follows lines and fills (a test's)
    // may leave them out.
    virtual void Text(std::int32_t, std::int32_t, std::string_view, TextAlign, std::int32_t) {}
    // While on, lines are drawn anti-aliased through the same points: the smooth curves. A
    // vector canvas keeps its lines as they are, so this default ignores it.
    virtual void SetSmoothLines(bool) {}

    // LineTo(xs[k], ys[k]) for k = 0, 1, ..., count - 1, one after another: a curve hands over
    // its points a run at a time. Exactly those calls, which is what this default makes; a canvas
    // may draw the run faster at once.
    virtual void PolylineTo(const std::int32_t* xs, const std::int32_t* ys, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k)
            LineTo(xs[k], ys[k]);
    }

    // The floor of a grid: FillRect(0, 0, width, height) in the brush colour; then, unless each
    // line has its own colour, a pen change to pen; then for each vertical line a pen change to
    // its colour when it has its own, MoveTo(position, 0) and LineTo(position, height); then the
    // same for each horizontal line with MoveTo(0, position) and LineTo(width, position); then,
    // when there is an axis, a pen change to the axes' colour, for the x axis MoveTo(0, row) and
    // LineTo(width, row), and for the y axis MoveTo(column, 0) and LineTo(column, height).
    // Exactly those calls one after another, which is what this default makes; a canvas may
    // draw the whole floor faster at once.
    struct GridLine {
        std::int32_t position; // the column of a vertical line, the row of a horizontal one
        Colour colour;
    };
    struct GridAxes {
        bool drawX = false, drawY = false;
        std::int32_t row = 0;    // of the x axis
        std::int32_t column = 0; // of the y axis
        Colour colour = 0;
    };
    virtual void FillGrid(std::int32_t width, std::int32_t height, const GridLine* verticals,
                          std::size_t verticalCount, const GridLine* horizontals,
                          std::size_t horizontalCount, bool ownColours, Colour pen,
                          const GridAxes& axes) {
        FillRect(0, 0, width, height);
        if (!ownColours)
            SetPenColour(pen);
        for (std::size_t i = 0; i < verticalCount; ++i) {
            if (ownColours)
                SetPenColour(verticals[i].colour);
            MoveTo(verticals[i].position, 0);
            LineTo(verticals[i].position, height);
        }
        for (std::size_t i = 0; i < horizontalCount; ++i) {
            if (ownColours)
                SetPenColour(horizontals[i].colour);
            MoveTo(0, horizontals[i].position);
            LineTo(width, horizontals[i].position);
        }
        if (!axes.drawX && !axes.drawY)
            return;
        SetPenColour(axes.colour);
        if (axes.drawX) {
            MoveTo(0, axes.row);
            LineTo(width, axes.row);
        }
        if (axes.drawY) {
            MoveTo(axes.column, 0);
            LineTo(axes.column, height);
        }
    }
};

} // namespace curvix
