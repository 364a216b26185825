#pragma once
// Fills and rectangle outlines brought within one pixel of the picture without changing a
// painted pixel inside it, so metafile coordinates stay small.

#include "plot/GdiLine.h"
#include "plot/GdiRectangle.h"

#include <cstdint>
#include <optional>

namespace curvix {

// The part of the fill x in [left, right), y in [top, bottom) inside box; nothing when empty.
std::optional<Box64> ClipFill(const Box64& fill, const PixelBox& box);

// A rectangle (normalised first) with its outline on x = left, x = right - 1, y = top, y = bottom -
// 1, each edge that lies outside box moved to just outside it; nothing when the rectangle is empty.
std::optional<Box64> ClampRectangle(const Box64& rectangle, const PixelBox& box);

// Inclusive bounds of the pixels inside box that a normalised rectangle paints (its outline, and
// its inside too when filled); nothing when none is inside.
std::optional<Box64> PaintedRectangleBounds(const Box64& rectangle, bool filled,
                                            const PixelBox& box);

} // namespace curvix
