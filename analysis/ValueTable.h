#pragma once
// Value tables: functions evaluated at evenly spaced arguments as their curves show them, with
// the plot modifier applied, under the same rules as every analysis (a function that keeps
// state is refused, and every variable is left as it was).

#include <optional>
#include <string>
#include <vector>

namespace curvix {
class MathFunc;
}

namespace curvix::analysis {

// More rows than anyone reads, and few enough to compute at once.
constexpr int kMaxTableRows = 10000;

// from, from + step, ... up to to, which is included when the steps reach it. Empty when step is
// zero, not finite or points away from to, or when the rows would be more than kMaxTableRows.
std::vector<long double> TableArguments(long double from, long double to, long double step);

// How the picture applies the plot modifiers: the derivative is the central difference over
// derivativeStep on either side, and the integral runs from integralFrom (the picture's left
// edge), starting at the function's constant C.
struct ModifierView {
    long double derivativeStep = 0.0L;
    long double integralFrom = 0.0L;
};

struct TableColumn {
    std::optional<std::string> refusal;
    std::vector<std::optional<long double>> values; // nothing where undefined
};

TableColumn TabulateAsPlotted(MathFunc& function, const std::vector<long double>& xs,
                              const ModifierView& view);

} // namespace curvix::analysis
