#pragma once
// A Canvas that draws into a Picture, pixel for pixel as the classic GDI would.
//
// Lines are one pixel wide and painted by the rule of plot/GdiLine.h, the same rule by which the
// vector canvases record them: where the true line passes exactly halfway between two pixels,
// the pixel with the smaller minor coordinate is taken, whichever end the line starts from (the
// start is painted, the end is not). Clipping is exact: only the visible steps are walked, so a
// line from row -2^31 to row 2^31 - 1 costs what its part inside the picture costs.

#include <cstdint>
#include <vector>

#include "plot/Canvas.h"
#include "plot/Picture.h"

namespace curvix {

class RasterCanvas final : public Canvas {
public:
    // The picture must outlive the canvas; its size is read at each call.
    explicit RasterCanvas(Picture& target) : picture(target) {}

    void SetPenColour(Colour colour) override {
        if (!smoothTouched.empty())
            BlendSmoothLines();
        pen = colour;
    }
    void SetBrushColour(Colour colour) override {
        brush = colour;
        brushSolid = true;
    }
    void SetBrushClear() override { brushSolid = false; }
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void MoveTo(std::int32_t x, std::int32_t y) override {
        penX = x;
        penY = y;
    }
    void LineTo(std::int32_t x, std::int32_t y) override;
    // A curve's run is mostly steps to the next column, which take two vertical spans.
    void PolylineTo(const std::int32_t* xs, const std::int32_t* ys, std::size_t count) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;
    // The glyphs of the picture font, their coverage blended over the picture in the pen colour.
    void Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
              std::int32_t pixelSize) override;
    // Smooth lines are strokes one pixel wide through the centres of the same pixels, with
    // anti-aliased edges (see RasterSmooth.cpp).
    void SetSmoothLines(bool on) override {
        BlendSmoothLines();
        smooth = on;
    }
    // Every row of the floor is either the background with the vertical lines and the y axis,
    // drawn once and copied, or one horizontal line or the x axis: each pixel is written once.
    void FillGrid(std::int32_t width, std::int32_t height, const GridLine* verticals,
                  std::size_t verticalCount, const GridLine* horizontals,
                  std::size_t horizontalCount, bool ownColours, Colour penColour,
                  const GridAxes& axes) override;

private:
    void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              Colour colour);
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void DrawSmoothLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void BlendSmoothLines();

    Picture& picture;
    Colour pen = 0;
    Colour brush = 0xFFFFFF;
    bool brushSolid = true;
    bool smooth = false;
    // The coverage of the smooth lines drawn since the last blend, and where it is not zero.
    std::vector<std::uint8_t> smoothCoverage;
    std::vector<std::size_t> smoothTouched;
    Colour smoothPen = 0;
    std::int32_t penX = 0;
    std::int32_t penY = 0;
    std::vector<Colour> floorRow; // kept between floors, so none allocates
    std::vector<std::int64_t> floorRowColours;
};

} // namespace curvix
