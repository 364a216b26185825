#pragma once
// What the vector canvases share: the pen and brush a Canvas call sets, the current position,
// and of each line only the part inside the picture (see LineClipping.h), so that every one of them
// paints the raster canvas's pixels and hands its device nothing but small coordinates.

#include "export/LineClipping.h"
#include "plot/Canvas.h"

#include <cstdint>
#include <vector>

namespace curvix {

class ClippedCanvas : public Canvas {
public:
    void SetPenColour(Colour colour) final { penColour = colour; }
    void SetBrushColour(Colour colour) final {
        brushColour = colour;
        brushClear = false;
    }
    void SetBrushClear() final { brushClear = true; }
    void MoveTo(std::int32_t x, std::int32_t y) final { position = {x, y}; }

protected:
    ClippedCanvas(std::int32_t width, std::int32_t height) : width(width), height(height) {}

    PixelBox PictureBox() const { return {0, 0, width, height}; }
    // The segments that paint what the line from the current position to (x, y) paints inside
    // the picture; (x, y) becomes the current position, wherever it lies.
    std::vector<LineSegment> ClipLineTo(std::int32_t x, std::int32_t y) {
        const PixelPoint from = position;
        position = {x, y};
        return ClipLine(from, position, PictureBox());
    }

    std::int32_t width;
    std::int32_t height;
    Colour penColour = 0x000000;
    Colour brushColour = 0xFFFFFF;
    bool brushClear = false;
    PixelPoint position;
};

} // namespace curvix
