#include "analysis/StateGuard.h"

#include "analysis/Analysis.h"
#include "engine/Function.h"

namespace curvix::analysis {

std::optional<std::string> RefusalOf(const MathFunc& function) {
    // A definition that compiled to nothing is undefined everywhere, the same each time.
    if (function.code.count == 0 || function.CanEvaluateBlock())
        return std::nullopt;
    return function.name +
           " is not analysed: its value depends on earlier evaluations (it keeps a variable from "
           "one evaluation to the next, or reads a global that another function writes).";
}

StateGuard::StateGuard(const std::vector<MathFunc*>& functions) : snapshot(functions) {
    for (const MathFunc* function : functions) {
        refusal = RefusalOf(*function);
        if (refusal)
            return;
    }
}

} // namespace curvix::analysis
