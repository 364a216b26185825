#include "analysis/ValueTable.h"

#include <cmath>

#include "analysis/Analysis.h"
#include "analysis/StateGuard.h"
#include "analysis/Target.h"
#include "engine/Function.h"

namespace curvix::analysis {
namespace {

// The last row may fall short of to by rounding; a millionth of a step is rounding.
constexpr long double kReachTolerance = 1e-6L;

std::optional<long double> Plain(Target& target, long double x) {
    long double value = 0.0L;
    if (!target.At(x, value))
        return std::nullopt;
    return value;
}

std::optional<long double> Derivative(Target& target, long double x, long double h) {
    const std::optional<long double> above = Plain(target, x + h);
    const std::optional<long double> below = above ? Plain(target, x - h) : std::nullopt;
    if (!below)
        return std::nullopt;
    return (*above - *below) / (2 * h);
}

} // namespace

std::vector<long double> TableArguments(long double from, long double to, long double step) {
    std::vector<long double> xs;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0)
        return xs;
    const long double steps = (to - from) / step;
    if (!(steps >= -kReachTolerance) || steps + 1 > kMaxTableRows)
        return xs;
    const long double count = std::floor(steps + kReachTolerance) + 1;
    for (long double i = 0; i < count; ++i)
        xs.push_back(from + i * step);
    return xs;
}

TableColumn TabulateAsPlotted(MathFunc& function, const std::vector<long double>& xs,
                              const ModifierView& view) {
    TableColumn column;
    if (function.plotModifier == pmIntegrate) {
        // Each integral brackets its own evaluations, so the refusal is asked for first.
        if ((column.refusal = RefusalOf(function)))
            return column;
        for (long double x : xs) {
            const IntegralResult integral = Integrate(function, view.integralFrom, x);
            column.values.push_back(
                integral.value ? std::optional<long double>(function.constantC + *integral.value)
                               : std::nullopt);
        }
        return column;
    }
    StateGuard guard({&function});
    if ((column.refusal = guard.Refusal()))
        return column;
    FunctionTarget target(function);
    for (long double x : xs)
        column.values.push_back(function.plotModifier == pmDifferentiate
                                    ? Derivative(target, x, view.derivativeStep)
                                    : Plain(target, x));
    return column;
}

} // namespace curvix::analysis
