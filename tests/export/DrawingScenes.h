#pragma once
// Drawings made with direct Canvas calls, each aimed at one way a recorded picture could paint
// differently from the raster canvas: pen and brush changes, lines leaving the picture in every
// direction, rows at the ends of the 32-bit range, fills and rectangles reaching outside.

#include "plot/Canvas.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace curvix::testing {

struct DrawingScene {
    std::string name;
    std::int32_t width;
    std::int32_t height;
    Colour background; // the colour the drawing fills first
    // Whether most of the picture lies away from line crossings, as tolerant probes need.
    bool sparse;
    std::function<void(Canvas&)> draw;
};

const std::vector<DrawingScene>& DrawingScenes();

inline void PrintTo(const DrawingScene& scene, std::ostream* out) {
    *out << scene.name;
}

} // namespace curvix::testing
