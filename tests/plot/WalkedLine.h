#pragma once
// The reference of every line test: the line walked step by step, independent of the raster
// canvas's own ways of drawing lines.

#include <cstdint>
#include <cstdlib>

#include "plot/Picture.h"

namespace curvix {

// The textbook Bresenham walk, one step at a time, with the same tie rule: the minor coordinate
// steps at an exact half only when it decreases.
inline void WalkLine(Picture& picture, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                     std::int64_t y1, Colour pen) {
    std::int64_t dx = x1 - x0, dy = y1 - y0;
    bool xMajor = std::llabs(dx) > std::llabs(dy);
    std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    std::int64_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    bool tieSteps = (xMajor ? dy : dx) < 0;
    std::int64_t error = 2 * minor - major;
    std::int64_t x = x0, y = y0;
    for (std::int64_t k = 0; k < major; ++k) {
        if (x >= 0 && x < picture.Width() && y >= 0 && y < picture.Height())
            picture.Row(static_cast<std::int32_t>(y))[x] = pen;
        if (error > 0 || (tieSteps && error == 0)) {
            if (xMajor)
                y += sy;
            else
                x += sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (xMajor)
            x += sx;
        else
            y += sy;
    }
}

// The same pixels from the rule itself, for lines too long to walk: step k of a line of major
// length M and minor length m paints major offset k and minor offset
// floor((2 k m + M - 1 + tie) / (2 M)), where tie is 1 when the minor coordinate decreases.
// Only the steps whose major coordinate lies in the picture are computed.
inline void PaintLineByRule(Picture& picture, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                            std::int64_t y1, Colour pen) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorSign = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t tie = minorSign < 0 ? 1 : 0;
    const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const std::int64_t majorLimit = xMajor ? picture.Width() : picture.Height();
    for (std::int64_t coordinate = 0; coordinate < majorLimit; ++coordinate) {
        const std::int64_t k = (coordinate - majorStart) * majorSign;
        if (k < 0 || k >= major)
            continue;
        const __int128 numerator = __int128(2) * k * minor + major - 1 + tie;
        const auto offset = static_cast<std::int64_t>(numerator / (__int128(2) * major));
        const std::int64_t other = minorStart + minorSign * offset;
        const std::int64_t x = xMajor ? coordinate : other, y = xMajor ? other : coordinate;
        if (x >= 0 && x < picture.Width() && y >= 0 && y < picture.Height())
            picture.Row(static_cast<std::int32_t>(y))[x] = pen;
    }
}

} // namespace curvix
