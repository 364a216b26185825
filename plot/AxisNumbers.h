#pragma once
// Where the numbers of the axes go. At the major grid lines, or at the first coarser multiple of
// one, two or five times a power of ten where the numbers would otherwise come closer than a few
// pixels; x below its axis and y left of it, or on the other side where the picture leaves no
// room, and along the nearest edge when an axis lies outside the picture. Each number is its
// exact decimal text, so neighbours always differ (1, 1.5, 2), in fixed notation from 0.0001 to
// below 100000 and as 1E5, 2.5E-5 beyond; the origin's 0 is written once, in the corner of the
// two axes. A number that would leave the picture, or touch another number or a box to keep
// clear (the legend), is left out.

#include <cstdint>
#include <string>
#include <vector>

#include "plot/Canvas.h"
#include "plot/FactoryView.h"
#include "plot/TextFont.h"

namespace curvix {

struct LabelBox {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool Overlaps(const LabelBox& other, std::int64_t spacing) const {
        return left < other.right + spacing && other.left < right + spacing &&
               top < other.bottom + spacing && other.top < bottom + spacing;
    }
};

struct AxisLabel {
    std::string text;
    std::int32_t x = 0, y = 0; // the anchor of align
    TextAlign align;
    LabelBox box;
};

struct AxisView {
    long double centreX = kFactoryCentre, centreY = kFactoryCentre;
    long double scaleX = kFactoryScale, scaleY = kFactoryScale;
    std::int32_t width = 0, height = 0;
};

struct AxisNumberStyle {
    bool piOnX = false;
    char decimalSeparator = '.';
    std::int32_t pixelSize = kPictureTextPixels;
};

std::vector<AxisLabel> LayoutAxisNumbers(const AxisView& view, const AxisNumberStyle& style,
                                         TextFont& font, const std::vector<LabelBox>& keepClear);

// The text of mantissa x 10^exponent as the numbers are written.
std::string DecimalLabel(std::int64_t mantissa, int exponent, char decimalSeparator);
// The text of numerator / denominator x pi: "0", "pi/2", "-3pi/2", "2pi" (with the letter pi).
std::string PiLabel(std::int64_t numerator, std::int64_t denominator);

} // namespace curvix
