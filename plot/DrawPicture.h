#pragma once
// A drawing of the whole picture onto any canvas, for the writers that record it afresh.

#include <functional>

#include "plot/Canvas.h"

namespace curvix {

using DrawPicture = std::function<void(Canvas& canvas)>;

} // namespace curvix
