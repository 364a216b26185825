// The raster canvas's text and smooth lines: coverage blended over what is there.

#include <algorithm>
#include <cmath>

#include "plot/RasterCanvas.h"
#include "plot/TextFont.h"
#include "util/TextEncoding.h"

namespace curvix {

namespace {

// over at coverage / 255 on under, channel by channel, rounded.
Colour Blend(Colour under, Colour over, std::uint32_t coverage) {
    const std::uint32_t rest = 255 - coverage;
    Colour result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel =
            (((over >> shift) & 0xFF) * coverage + ((under >> shift) & 0xFF) * rest + 127) / 255;
        result |= channel << shift;
    }
    return result;
}

} // namespace

void RasterCanvas::BlendPixel(std::int64_t x, std::int64_t y, Colour colour,
                              std::uint32_t coverage) {
    if (coverage == 0 || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
        return;
    Colour& pixel = picture.Row(static_cast<std::int32_t>(y))[x];
    pixel = coverage >= 255 ? colour : Blend(pixel, colour, coverage);
}

void RasterCanvas::DrawSmoothLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                  std::int64_t y1) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const std::int64_t majorLimit = xMajor ? picture.Width() : picture.Height();
    const std::int64_t minorLimit = xMajor ? picture.Height() : picture.Width();
    const long double slope = static_cast<long double>(minor) / major;
    const std::int64_t sign = major > 0 ? 1 : -1;
    // Steps k = 0 .. |major| - 1 from the start; only those whose major coordinate lies in the
    // picture and whose minor coordinate lies within a pixel of it are walked.
    std::int64_t firstStep = 0, lastStep = std::llabs(major) - 1;
    firstStep = std::max(firstStep, sign > 0 ? -majorStart : majorStart - (majorLimit - 1));
    lastStep = std::min(lastStep, sign > 0 ? majorLimit - 1 - majorStart : majorStart);
    if (minor != 0) {
        // The minor coordinate at step k is minorStart + k * |slope| * sign(minor).
        const long double perStep = std::fabs(slope);
        const long double low = minor > 0 ? -1.0L - minorStart : minorStart - minorLimit;
        const long double high = minor > 0 ? minorLimit - minorStart : minorStart + 1.0L;
        const long double furthest = static_cast<long double>(lastStep) + 1.0L;
        const auto toStep = [furthest](long double step) {
            return static_cast<std::int64_t>(std::clamp(step, -1.0L, furthest));
        };
        firstStep = std::max(firstStep, toStep(std::floor(low / perStep)));
        lastStep = std::min(lastStep, toStep(std::ceil(high / perStep)));
    } else if (minorStart < 0 || minorStart >= minorLimit) {
        return;
    }
    for (std::int64_t step = firstStep; step <= lastStep; ++step) {
        const long double along = minorStart + slope * static_cast<long double>(step * sign);
        const long double base = std::floor(along);
        const auto coverage = static_cast<std::uint32_t>(std::lround((along - base) * 255.0L));
        const std::int64_t majorAt = majorStart + sign * step;
        const auto minorAt = static_cast<std::int64_t>(base);
        if (xMajor) {
            BlendPixel(majorAt, minorAt, pen, 255 - coverage);
            BlendPixel(majorAt, minorAt + 1, pen, coverage);
        } else {
            BlendPixel(minorAt, majorAt, pen, 255 - coverage);
            BlendPixel(minorAt + 1, majorAt, pen, coverage);
        }
    }
}

void RasterCanvas::Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
                        std::int32_t pixelSize) {
    TextFont* font = PictureFont();
    if (font == nullptr || text.empty())
        return;
    const std::u32string characters = Utf8CodePoints(text);
    const std::vector<std::int32_t> advances = font->Advances(characters, pixelSize);
    const TextExtent extent = font->Measure(std::string_view(), pixelSize);
    std::int64_t width = 0;
    for (std::int32_t advance : advances)
        width += advance;
    std::int64_t origin = x;
    if (align.horizontal == TextHorizontal::Centre)
        origin -= width / 2;
    else if (align.horizontal == TextHorizontal::Right)
        origin -= width;
    std::int64_t baseline = y;
    if (align.vertical == TextVertical::Top)
        baseline += extent.ascent;
    else if (align.vertical == TextVertical::Bottom)
        baseline -= extent.descent;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const GlyphImage& glyph = font->Glyph(characters[i], pixelSize);
        const std::int64_t left = origin + glyph.left, top = baseline - glyph.top;
        for (std::int32_t row = 0; row < glyph.rows; ++row) {
            const std::int64_t at = top + row;
            if (at < 0 || at >= picture.Height())
                continue;
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
            for (std::int32_t column = 0; column < glyph.width; ++column)
                BlendPixel(left + column, at, pen, coverage[column]);
        }
        origin += advances[i];
    }
}

} // namespace curvix
