#pragma once
// Plays the metafiles Curvix writes back onto a Canvas, as a GDI player would, and checks their
// structure on the way: record sizes, counts, the object table (creation into the lowest free
// slot, no deletion of a selected object, no use of a missing one) and the header totals. Used to
// show that a recorded picture paints the very pixels of the raster canvas.

#include "plot/Canvas.h"

#include <string>

namespace curvix::testing {

// Empty when the metafile played cleanly; otherwise what was wrong with it.
std::string PlayEmf(const std::string& bytes, Canvas& canvas);
std::string PlayWmf(const std::string& bytes, Canvas& canvas);

} // namespace curvix::testing
