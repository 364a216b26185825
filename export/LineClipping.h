#pragma once
// The part of a line inside the picture, as lines a vector canvas can record.
//
// Metafile coordinates are narrow (WMF) or read by players that choke on huge values, so the
// writers record only the part of a line inside the picture. A clipped line drawn from an integer
// point generally rounds differently from the original (plot/GdiLine.h), so the visible run is
// replaced by segments that are checked to paint exactly the original's pixels.

#include "plot/GdiLine.h"

#include <vector>

namespace curvix {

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
