#include "plot/GdiLine.h"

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

PixelPoint GdiLine::PixelAt(std::int64_t step, std::int64_t minorOffset) const {
    const std::int64_t alongMajor = majorSign * step;
    const std::int64_t alongMinor = minorSign * minorOffset;
    if (xMajor) {
        return {start.x + alongMajor, start.y + alongMinor};
    }
    return {start.x + alongMinor, start.y + alongMajor};
}

PixelPoint GdiLine::Pixel(std::int64_t step) const {
    return PixelAt(step, MinorOffset(step));
}

GdiLine::Walk GdiLine::WalkFrom(std::int64_t step) const {
    // A line that is walked from its start, as most are, needs no wide division.
    std::int64_t offset = 0;
    std::int64_t remainder = majorLength - 1 + bias;
    if (step > 0) {
        const Wide numerator = Wide{2} * step * minorLength + remainder;
        offset = static_cast<std::int64_t>(numerator / (Wide{2} * majorLength));
        remainder = static_cast<std::int64_t>(numerator % (Wide{2} * majorLength));
    }
    return {PixelAt(step, offset), remainder};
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
    // The offsets of the steps run from 0 to at most the minor length: most lines that miss the
    // box are known to before any wide division.
    const std::int64_t offsetLow = minorSign > 0 ? minorLow - minorStart : minorStart - minorHigh;
    const std::int64_t offsetHigh = minorSign > 0 ? minorHigh - minorStart : minorStart - minorLow;
    if (majorFirst > majorLast || offsetHigh < 0 || offsetLow > minorLength) {
        return false;
    }
    std::int64_t minorFirst = 0;
    std::int64_t minorLast = 0;
    if (!StepsWithMinorOffset(offsetLow, offsetHigh, minorFirst, minorLast)) {
        return false;
    }
    first = std::max(majorFirst, minorFirst);
    last = std::min(majorLast, minorLast);
    return first <= last;
}

} // namespace curvix
