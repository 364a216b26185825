#pragma once
// Compares a rendering made by another program with the raster picture of the same drawing.
// Renderers antialias and paint the line ends GDI leaves out, so the comparison is tolerant:
// every pixel of a line (away from crossings) must show its colour, at least half-blended, in
// its 3 x 3 neighbourhood, and every pixel well inside the background must find the background
// colour in its 3 x 3 neighbourhood.

#include "plot/Picture.h"

#include <QImage>
#include <string>

namespace curvix::testing {

struct ProbeReport {
    int probes = 0;
    int failures = 0;
    std::string firstFailure;
};

ProbeReport CompareAtProbes(const Picture& expected, const QImage& rendering, Colour background);

} // namespace curvix::testing
