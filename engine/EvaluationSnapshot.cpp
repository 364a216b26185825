#include "engine/EvaluationSnapshot.h"

#include <algorithm>

#include "engine/Function.h"

namespace curvix {
namespace {

// The variables of the function and of every function its code calls, directly or not, each once.
void AddReachable(MathFunc* function, std::vector<UserVars*>& stores) {
    if (function == nullptr || std::ranges::find(stores, &function->vars) != stores.end())
        return;
    stores.push_back(&function->vars);
    for (std::int32_t i = 0; i < function->code.count; ++i) {
        const CFuncObj& item = function->code[i];
        if (item.kind == kindOperator && item.op == opCall)
            AddReachable(item.callee, stores);
    }
}

} // namespace

EvaluationSnapshot::EvaluationSnapshot(const std::vector<MathFunc*>& functions)
    : savedEvalError(evalError) {
    for (MathFunc* function : functions)
        AddReachable(function, stores);
    stores.push_back(&globalVars);
    for (const UserVars* store : stores)
        for (Variable* slot : store->Variables())
            variables.emplace_back(slot, slot->value);
}

// Setting the saved variables of cleared stores one after the other lists them in their order.
void EvaluationSnapshot::Restore() const {
    for (UserVars* store : stores)
        store->Clear();
    for (const auto& [slot, value] : variables)
        UserVars::Assign(slot, value);
    evalError = savedEvalError;
}

} // namespace curvix
