#pragma once
// The layers a user may lay over the picture: numbers on the axes, a legend, smooth curves. They
// are the user's preferences, never part of a document; with every layer off the picture is
// exactly the plain one of the document.

#include <cstdint>

#include "plot/TextFont.h"

namespace curvix {

enum class LegendCorner : std::uint8_t { None, TopLeft, TopRight, BottomLeft, BottomRight };

struct PictureLayers {
    bool axisNumbers = false;
    // The numbers of x in multiples of pi; only with axisNumbers.
    bool piLabels = false;
    LegendCorner legend = LegendCorner::None;
    bool smoothCurves = false;
    // The user's locale's, for the numbers.
    char decimalSeparator = '.';
    // The size of the texts, which a screen of a higher device scale enlarges.
    std::int32_t textPixels = kPictureTextPixels;
};

} // namespace curvix
