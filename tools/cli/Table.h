#pragma once
// The value table: one function evaluated at the given points, as the curve drawing evaluates it.

#include <cstdio>
#include <string>
#include <vector>

namespace curvix {
class MathFunc;
}

namespace curvix::cli {

// Line feeds of a definition given on the command line become the CR LF that definitions hold.
std::string WithCrLf(const std::string& text);

// The function of that name (case-insensitive), else the first; null when there is none.
MathFunc* ChooseFunction(const std::vector<MathFunc*>& functions, const std::string& name);

// One line per x: x as given, a tab, the value with 21 significant digits, "undefined" where the
// evaluation says so, or "nan" (never "-nan") for a NaN it does not flag. The function's
// variables persist from one x to the next, as they do along a curve.
void PrintTable(MathFunc& function, const std::vector<std::string>& xs, std::FILE* out);

} // namespace curvix::cli
