// The raster canvas's text and smooth lines: coverage blended over what is there.

#include <algorithm>
#include <cmath>

#include "plot/RasterCanvas.h"
#include "plot/TextFont.h"
#include "util/TextEncoding.h"

namespace curvix {

namespace {

// over at coverage / 255 on under, channel by channel, rounded to the nearest.
inline Colour Blend(Colour under, Colour over, std::uint32_t coverage) {
    const std::uint32_t rest = 255 - coverage;
    Colour result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // sum / 255 rounded, exactly for every sum up to 255 * 255, without a division.
        const std::uint32_t sum =
            ((over >> shift) & 0xFF) * coverage + ((under >> shift) & 0xFF) * rest + 128;
        result |= ((sum + (sum >> 8)) >> 8) << shift;
    }
    return result;
}

} // namespace

// A smooth line is a stroke one pixel wide with round ends: each pixel is covered by 1 minus the
// distance of its centre from the segment, and where the segments of a curve meet, a pixel takes
// the most any of them gives it. The coverage of the curve is gathered first and blended once,
// when the pen changes or anything else is drawn, so that the joints are not painted twice.
void RasterCanvas::DrawSmoothLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                  std::int64_t y1) {
    const std::int64_t width = picture.Width(), height = picture.Height();
    if (width == 0 || height == 0)
        return;
    if (smoothCoverage.size() != picture.Pixels().size())
        smoothCoverage.assign(picture.Pixels().size(), 0);
    smoothPen = pen;
    const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    const double lengthSquared = dx * dx + dy * dy;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const std::int64_t majorFrom =
        std::max<std::int64_t>(std::min(xMajor ? x0 : y0, xMajor ? x1 : y1) - 1, 0);
    const std::int64_t majorTo = std::min<std::int64_t>(
        std::max(xMajor ? x0 : y0, xMajor ? x1 : y1) + 1, (xMajor ? width : height) - 1);
    const std::int64_t minorLimit = xMajor ? height : width;
    for (std::int64_t major = majorFrom; major <= majorTo; ++major) {
        // The line's minor coordinate here, clamped to the segment's own range.
        double centre;
        if (xMajor)
            centre = dx == 0.0
                         ? static_cast<double>(y0)
                         : static_cast<double>(y0) + dy * (static_cast<double>(major - x0) / dx);
        else
            centre = dy == 0.0
                         ? static_cast<double>(x0)
                         : static_cast<double>(x0) + dx * (static_cast<double>(major - y0) / dy);
        const double lowEnd = static_cast<double>(std::min(xMajor ? y0 : x0, xMajor ? y1 : x1));
        const double highEnd = static_cast<double>(std::max(xMajor ? y0 : x0, xMajor ? y1 : x1));
        centre = std::clamp(centre, lowEnd, highEnd);
        const auto minorFrom =
            std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(centre)) - 1, 0);
        const auto minorTo = std::min<std::int64_t>(
            static_cast<std::int64_t>(std::ceil(centre)) + 1, minorLimit - 1);
        for (std::int64_t minor = minorFrom; minor <= minorTo; ++minor) {
            const std::int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
            // The distance of the pixel's centre from the segment.
            const double ox = static_cast<double>(px - x0), oy = static_cast<double>(py - y0);
            const double t = lengthSquared == 0.0
                                 ? 0.0
                                 : std::clamp((ox * dx + oy * dy) / lengthSquared, 0.0, 1.0);
            const double ex = ox - t * dx, ey = oy - t * dy;
            const double distance = std::sqrt(ex * ex + ey * ey);
            if (distance >= 1.0)
                continue;
            const auto amount = static_cast<std::uint8_t>(std::lround((1.0 - distance) * 255.0));
            const std::size_t index = static_cast<std::size_t>(py) * picture.Stride() + px;
            std::uint8_t& covered = smoothCoverage[index];
            if (covered == 0)
                smoothTouched.push_back(index);
            covered = std::max(covered, amount);
        }
    }
}

void RasterCanvas::BlendSmoothLines() {
    Colour* pixels = picture.Pixels().data();
    for (std::size_t index : smoothTouched) {
        pixels[index] = smoothCoverage[index] >= 255
                            ? smoothPen
                            : Blend(pixels[index], smoothPen, smoothCoverage[index]);
        smoothCoverage[index] = 0;
    }
    smoothTouched.clear();
}

void RasterCanvas::Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
                        std::int32_t pixelSize) {
    BlendSmoothLines();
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
    const std::int64_t pictureWidth = picture.Width(), pictureHeight = picture.Height();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const GlyphImage& glyph = font->Glyph(characters[i], pixelSize);
        const std::int64_t left = origin + glyph.left, top = baseline - glyph.top;
        origin += advances[i];
        // The glyph's part inside the picture, row by row.
        const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
        const std::int64_t endColumn = std::min<std::int64_t>(glyph.width, pictureWidth - left);
        const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
        const std::int64_t endRow = std::min<std::int64_t>(glyph.rows, pictureHeight - top);
        for (std::int64_t row = firstRow; row < endRow; ++row) {
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
            Colour* pixels = picture.Row(static_cast<std::int32_t>(top + row)) + left;
            for (std::int64_t column = firstColumn; column < endColumn; ++column) {
                const std::uint32_t amount = coverage[column];
                if (amount == 255)
                    pixels[column] = pen;
                else if (amount != 0)
                    pixels[column] = Blend(pixels[column], pen, amount);
            }
        }
    }
}

} // namespace curvix
