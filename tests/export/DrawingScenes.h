#pragma once
// Drawings made with direct Canvas calls, each aimed at one way a recorded picture could paint
// differently from the raster canvas: pen and brush changes, lines leaving the picture in every
// direction, rows at the ends of the 32-bit range, fills and rectangles reaching outside.

#include "plot/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace curvix::testing {

struct DrawingScene {
    std::string name;
    std::int32_t width;
    std::int32_t height;
    std::function<void(Canvas&)> draw;
};

const std::vector<DrawingScene>& DrawingScenes();

} // namespace curvix::testing
