#include "export/LineClipping.h"

namespace curvix {

namespace {

bool PaintsSameRun(const GdiLine& original, std::int64_t first, const GdiLine& candidate) {
    for (std::int64_t k = 0; k < candidate.Steps(); ++k) {
        if (!(candidate.Pixel(k) == original.Pixel(first + k))) {
            return false;
        }
    }
    return true;
}

// One segment per row (x-major) or column (y-major) of the run: a straight run of pixels cannot
// round differently, so each segment paints exactly its part of the original.
void AppendStraightRuns(const GdiLine& line, std::int64_t first, std::int64_t last,
                        std::vector<LineSegment>& segments) {
    auto minorOf = [&](PixelPoint p) { return line.XMajor() ? p.y : p.x; };
    std::int64_t runStart = first;
    for (std::int64_t k = first; k <= last; ++k) {
        const PixelPoint here = line.Pixel(k);
        if (k < last && minorOf(line.Pixel(k + 1)) == minorOf(here)) {
            continue;
        }
        PixelPoint beyond = here;
        (line.XMajor() ? beyond.x : beyond.y) += line.MajorSign();
        segments.push_back({line.Pixel(runStart), beyond});
        runStart = k + 1;
    }
}

} // namespace

std::vector<LineSegment> ClipLine(PixelPoint from, PixelPoint to, const PixelBox& box) {
    std::vector<LineSegment> segments;
    if (from == to) {
        return segments;
    }
    if (box.Contains(from) && box.Contains(to)) {
        segments.push_back({from, to});
        return segments;
    }
    const GdiLine line(from, to);
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!line.VisibleSteps(box, first, last)) {
        return segments;
    }
    const LineSegment whole{line.Pixel(first), line.Pixel(last + 1)};
    if (PaintsSameRun(line, first, GdiLine(whole.from, whole.to))) {
        segments.push_back(whole);
        return segments;
    }
    AppendStraightRuns(line, first, last, segments);
    return segments;
}

} // namespace curvix
