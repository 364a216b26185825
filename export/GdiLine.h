#pragma once
// The pixels of a one-pixel GDI line, computed directly for any step, and its exact clipping.
//
// A line from (x0, y0) to (x1, y1) paints max(|dx|, |dy|) pixels: step k moves k pixels along the
// major axis (x when |dx| > |dy|, else y), and the minor offset is the exact offset rounded to
// nearest. Where the exact line passes halfway between two pixels, the pixel with the smaller
// minor coordinate is taken, whichever way the line runs: the rule of the raster canvas. The end
// point itself is never painted.
//
// Metafile coordinates are narrow (WMF) or read by players that choke on huge values, so the
// writers record only the part of a line inside the picture. A clipped line drawn from an integer
// point generally rounds differently from the original, so the visible run is replaced by
// segments that are checked to paint exactly the original's pixels.

#include <cstdint>
#include <vector>

namespace curvix {

struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Half-open box: x in [left, right), y in [top, bottom).
struct PixelBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool Contains(PixelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
};

class GdiLine {
public:
    GdiLine(PixelPoint from, PixelPoint to);

    // Number of painted pixels; 0 for a line to its own start.
    std::int64_t Steps() const { return majorLength; }
    bool XMajor() const { return xMajor; }
    int MajorSign() const { return majorSign; }
    // The pixel of step k; k == Steps() gives the (unpainted) end point.
    PixelPoint Pixel(std::int64_t step) const;
    // The first and last steps whose pixels lie inside box; false when none does.
    bool VisibleSteps(const PixelBox& box, std::int64_t& first, std::int64_t& last) const;

private:
    PixelPoint start;
    bool xMajor = true;
    int majorSign = 1;
    int minorSign = 1;
    std::int64_t majorLength = 0; // |d| along the major axis
    std::int64_t minorLength = 0;
    int bias = 0;

    std::int64_t MinorOffset(std::int64_t step) const;
    // Step range in which the minor offset lies within [low, high]; false when empty.
    bool StepsWithMinorOffset(std::int64_t low, std::int64_t high, std::int64_t& first,
                              std::int64_t& last) const;
};

// A move to from and a line to to: paints the pixels of GdiLine(from, to) without to.
struct LineSegment {
    PixelPoint from;
    PixelPoint to;
};

// Segments that together paint exactly the pixels of the line from -> to that lie inside box,
// and nothing else; all their coordinates lie within one pixel of the box. Empty when nothing is
// visible. A line that lies inside the box comes back unchanged.
std::vector<LineSegment> ClipLine(PixelPoint from, PixelPoint to, const PixelBox& box);

} // namespace curvix
