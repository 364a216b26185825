#pragma once
// The pixels of a one-pixel GDI line, computed directly for any step, and its exact clipping:
// the one rule by which the raster canvas paints a line and the vector canvases record it.
//
// A line from (x0, y0) to (x1, y1) paints max(|dx|, |dy|) pixels: step k moves k pixels along the
// major axis (x when |dx| > |dy|, else y), and the minor offset is the exact offset rounded to
// nearest. Where the exact line passes halfway between two pixels, the pixel with the smaller
// minor coordinate is taken, whichever way the line runs. The end point itself is never painted.
//
// Coordinates may be anywhere in the 32-bit range, so the steps inside a box are found from the
// line's equation, never by walking up to them.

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

    // For walking the line without a division per pixel: each step adds twice the minor length
    // to the remainder of the rounding, and where the remainder reaches twice the major length
    // it loses that much and the pixel moves one further along the minor axis.
    struct Walk {
        PixelPoint pixel;
        std::int64_t remainder = 0;
    };
    Walk WalkFrom(std::int64_t step) const;
    std::int64_t MinorLength() const { return minorLength; }
    int MinorSign() const { return minorSign; }

private:
    PixelPoint start;
    bool xMajor = true;
    int majorSign = 1;
    int minorSign = 1;
    std::int64_t majorLength = 0; // |d| along the major axis
    std::int64_t minorLength = 0;
    int bias = 0;

    std::int64_t MinorOffset(std::int64_t step) const;
    PixelPoint PixelAt(std::int64_t step, std::int64_t minorOffset) const;
    // Step range in which the minor offset lies within [low, high]; false when empty.
    bool StepsWithMinorOffset(std::int64_t low, std::int64_t high, std::int64_t& first,
                              std::int64_t& last) const;
};

} // namespace curvix
