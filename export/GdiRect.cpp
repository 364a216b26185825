#include "export/GdiRect.h"

#include <algorithm>

namespace curvix {

std::optional<Box64> ClipFill(const Box64& fill, const PixelBox& box) {
    Box64 clipped{std::max(fill.left, box.left), std::max(fill.top, box.top),
                  std::min(fill.right, box.right), std::min(fill.bottom, box.bottom)};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        return std::nullopt;
    }
    return clipped;
}

std::optional<Box64> ClampRectangle(const Box64& given, const PixelBox& box) {
    const Box64 rectangle = NormalRectangle(given);
    if (rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom) {
        return std::nullopt;
    }
    // An edge beyond the picture paints nothing wherever it lies, and what it encloses of the
    // picture stays the same as long as it stays beyond.
    auto clampEdge = [](std::int64_t edge, std::int64_t low, std::int64_t high) {
        return std::clamp(edge, low - 1, high);
    };
    return Box64{clampEdge(rectangle.left, box.left, box.right),
                 clampEdge(rectangle.top, box.top, box.bottom),
                 clampEdge(rectangle.right - 1, box.left, box.right) + 1,
                 clampEdge(rectangle.bottom - 1, box.top, box.bottom) + 1};
}

namespace {

void Include(std::optional<Box64>& bounds, const Box64& inclusive) {
    if (!bounds) {
        bounds = inclusive;
        return;
    }
    bounds->left = std::min(bounds->left, inclusive.left);
    bounds->top = std::min(bounds->top, inclusive.top);
    bounds->right = std::max(bounds->right, inclusive.right);
    bounds->bottom = std::max(bounds->bottom, inclusive.bottom);
}

void IncludeClipped(std::optional<Box64>& bounds, const Box64& exclusive, const PixelBox& box) {
    if (auto visible = ClipFill(exclusive, box)) {
        Include(bounds, {visible->left, visible->top, visible->right - 1, visible->bottom - 1});
    }
}

} // namespace

std::optional<Box64> PaintedRectangleBounds(const Box64& rectangle, bool filled,
                                            const PixelBox& box) {
    std::optional<Box64> bounds;
    if (rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom) {
        return bounds;
    }
    const RectangleFills fills = FillsOfRectangle(rectangle, filled);
    if (fills.inside) {
        IncludeClipped(bounds, *fills.inside, box);
    }
    for (const Box64& edge : fills.outline) {
        IncludeClipped(bounds, edge, box);
    }
    return bounds;
}

} // namespace curvix
