#pragma once
// What a GDI Rectangle paints, the one rule of every canvas: with left <= right and top <= bottom,
// the inside in the brush colour when the brush is solid, then the outline x = left,
// x = right - 1, y = top, y = bottom - 1 in the pen colour; nothing when it is empty either way.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace curvix {

// Half-open: x in [left, right), y in [top, bottom).
struct Box64 {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// The same rectangle with left <= right and top <= bottom, as GDI takes a reversed one.
inline Box64 NormalRectangle(const Box64& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

struct RectangleFills {
    std::optional<Box64> inside;  // in the brush colour, empty for a rectangle one pixel thin
    std::array<Box64, 4> outline; // in the pen colour: top, bottom, left and right edges
};

// The fills of a normalised rectangle that is not empty.
inline RectangleFills FillsOfRectangle(const Box64& r, bool filled) {
    RectangleFills fills;
    if (filled)
        fills.inside = Box64{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    fills.outline = {
        Box64{r.left, r.top, r.right, r.top + 1}, Box64{r.left, r.bottom - 1, r.right, r.bottom},
        Box64{r.left, r.top, r.left + 1, r.bottom}, Box64{r.right - 1, r.top, r.right, r.bottom}};
    return fills;
}

} // namespace curvix
