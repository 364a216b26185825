#pragma once
// The legend: a box in a corner of the picture with, for each plotted function in plotting
// order, a short line in its colour and its name, or for no name or a name the program gave it
// (f1, f2, ...) the first statement of its definition.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/AxisNumbers.h"
#include "plot/Canvas.h"
#include "plot/PictureLayers.h"

namespace curvix {

class MathFunc;

// What the legend calls a function.
std::string LegendName(const MathFunc& function);

struct LegendEntry {
    std::string name;
    Colour colour = 0;
};

struct LegendLayout {
    LabelBox box;
    struct Row {
        std::int32_t lineLeft, lineRight, lineRow; // the sample line
        std::int32_t textX, textY;                 // left and top of the name
    };
    std::vector<Row> rows;
};

// The box and its rows in a picture of width x height; nothing without entries or corner.
std::optional<LegendLayout> LayoutLegend(const std::vector<LegendEntry>& entries,
                                         LegendCorner corner, std::int32_t width,
                                         std::int32_t height, TextFont& font,
                                         std::int32_t pixelSize);

} // namespace curvix
