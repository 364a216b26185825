#include "export/GdiLine.h"

#include <algorithm>
#include <cstdlib>

namespace curvix {

namespace {

using Wide = __int128; // products of two 33-bit differences and a factor of 2 need 67 bits

Wide FloorDiv(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

Wide CeilDiv(Wide numerator, Wide denominator) {
    return -FloorDiv(-numerator, denominator);
}

} // namespace

GdiLine::GdiLine(PixelPoint from, PixelPoint to) : start(from) {
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    xMajor = std::llabs(dx) > std::llabs(dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    majorSign = major < 0 ? -1 : 1;
    minorSign = minor < 0 ? -1 : 1;
    majorLength = std::llabs(major);
    minorLength = std::llabs(minor);
    // Rounding half up in the offset moves toward the smaller coordinate when the minor axis runs
    // backwards: ties go to the smaller coordinate whichever way the line is drawn.
    bias = minorSign < 0 ? 1 : 0;
}

std::int64_t GdiLine::MinorOffset(std::int64_t step) const {
    if (majorLength == 0) {
        return 0;
    }
    const Wide numerator = Wide{2} * step * minorLength + majorLength - 1 + bias;
    return static_cast<std::int64_t>(FloorDiv(numerator, Wide{2} * majorLength));
}

PixelPoint GdiLine::Pixel(std::int64_t step) const {
    const std::int64_t alongMajor = majorSign * step;
    const std::int64_t alongMinor = minorSign * MinorOffset(step);
    if (xMajor) {
        return {start.x + alongMajor, start.y + alongMinor};
    }
    return {start.x + alongMinor, start.y + alongMajor};
}

bool GdiLine::StepsWithMinorOffset(std::int64_t low, std::int64_t high, std::int64_t& first,
                                   std::int64_t& last) const {
    if (low > high) {
        return false;
    }
    if (minorLength == 0) {
        if (low > 0 || high < 0) {
            return false;
        }
        first = 0;
        last = majorLength - 1;
        return true;
    }
    // offset(k) = floor((2 k minor + c) / (2 major)) grows with k, so each bound is one division.
    const Wide c = Wide{majorLength} - 1 + bias;
    const Wide twiceMajor = Wide{2} * majorLength;
    const Wide twiceMinor = Wide{2} * minorLength;
    const Wide lowStep = CeilDiv(twiceMajor * low - c, twiceMinor);
    const Wide highStep = CeilDiv(twiceMajor * (Wide{high} + 1) - c, twiceMinor) - 1;
    const Wide firstStep = std::max<Wide>(lowStep, 0);
    const Wide lastStep = std::min<Wide>(highStep, majorLength - 1);
    if (firstStep > lastStep) {
        return false;
    }
    first = static_cast<std::int64_t>(firstStep);
    last = static_cast<std::int64_t>(lastStep);
    return true;
}

bool GdiLine::VisibleSteps(const PixelBox& box, std::int64_t& first, std::int64_t& last) const {
    if (majorLength == 0 || box.left >= box.right || box.top >= box.bottom) {
        return false;
    }
    const std::int64_t majorStart = xMajor ? start.x : start.y;
    const std::int64_t minorStart = xMajor ? start.y : start.x;
    const std::int64_t majorLow = xMajor ? box.left : box.top;
    const std::int64_t majorHigh = (xMajor ? box.right : box.bottom) - 1;
    const std::int64_t minorLow = xMajor ? box.top : box.left;
    const std::int64_t minorHigh = (xMajor ? box.bottom : box.right) - 1;

    std::int64_t majorFirst = 0;
    std::int64_t majorLast = 0;
    if (majorSign > 0) {
        majorFirst = majorLow - majorStart;
        majorLast = majorHigh - majorStart;
    } else {
        majorFirst = majorStart - majorHigh;
        majorLast = majorStart - majorLow;
    }
    majorFirst = std::max<std::int64_t>(majorFirst, 0);
    majorLast = std::min<std::int64_t>(majorLast, majorLength - 1);

    const std::int64_t offsetLow = minorSign > 0 ? minorLow - minorStart : minorStart - minorHigh;
    const std::int64_t offsetHigh = minorSign > 0 ? minorHigh - minorStart : minorStart - minorLow;
    std::int64_t minorFirst = 0;
    std::int64_t minorLast = 0;
    if (!StepsWithMinorOffset(offsetLow, offsetHigh, minorFirst, minorLast)) {
        return false;
    }
    first = std::max(majorFirst, minorFirst);
    last = std::min(majorLast, minorLast);
    return first <= last;
}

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
