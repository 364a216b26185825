#pragma once
// The analysis commands: the special points of one function, its intersections with another,
// and its integral, each printed with 21 significant digits.

#include <cstdio>

namespace curvix {
class MathFunc;
}

namespace curvix::cli {

// One line per point in increasing x: the kind, a tab, x, a tab, y. With a second function,
// the intersections only. False with the refusal on stderr when a function keeps state.
bool PrintPoints(MathFunc& function, MathFunc* with, long double from, long double to,
                 std::FILE* out);

// The integral, or the word undefined. False with the refusal on stderr when the function
// keeps state.
bool PrintIntegral(MathFunc& function, long double from, long double to, std::FILE* out);

} // namespace curvix::cli
