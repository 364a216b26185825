#include "analysis/Target.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/BlockProgram.h"
#include "engine/Function.h"

namespace curvix::analysis {

bool FunctionTarget::At(long double x, long double& value) {
    UserVars::Assign(function.XSlot(), x);
    function.Evaluate();
    if (evalError)
        return false;
    value = function.YSlot()->value;
    return std::isfinite(value);
}

void FunctionTarget::Sample(const std::vector<long double>& xs, std::vector<long double>& values,
                            std::vector<bool>& defined) {
    values.resize(xs.size());
    defined.resize(xs.size());
    auto block = std::make_unique<BlockResult>();
    for (std::size_t start = 0; start < xs.size(); start += kBlockSize) {
        const int count = static_cast<int>(std::min<std::size_t>(kBlockSize, xs.size() - start));
        function.EvaluateSequence(xs.data() + start, count, *block);
        for (int lane = 0; lane < count; ++lane) {
            const std::size_t i = start + static_cast<std::size_t>(lane);
            values[i] = block->y[lane];
            defined[i] = !block->error[lane] && std::isfinite(block->y[lane]);
        }
    }
}

bool DifferenceTarget::At(long double x, long double& value) {
    long double a = 0.0L;
    long double b = 0.0L;
    if (!first.At(x, a) || !second.At(x, b))
        return false;
    value = a - b;
    return std::isfinite(value);
}

void DifferenceTarget::Sample(const std::vector<long double>& xs, std::vector<long double>& values,
                              std::vector<bool>& defined) {
    std::vector<long double> others;
    std::vector<bool> othersDefined;
    first.Sample(xs, values, defined);
    second.Sample(xs, others, othersDefined);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        defined[i] = defined[i] && othersDefined[i];
        values[i] = defined[i] ? values[i] - others[i] : 0.0L;
        if (defined[i] && !std::isfinite(values[i]))
            defined[i] = false;
    }
}

} // namespace curvix::analysis
