#pragma once
// The points marked on a picture for the function the user picked: its roots and extrema, where
// it meets each other plotted function and where it crosses the y axis, all in the visible x
// range.

#include <vector>

#include "analysis/Analysis.h"

namespace curvix::analysis {

// The points in increasing x, or the picked function's refusal. A function among others that
// keeps state is passed over: where it meets the picked one cannot be told without changing it.
PointsResult PointsForPicture(MathFunc& picked, const std::vector<MathFunc*>& others,
                              long double from, long double to);

} // namespace curvix::analysis
