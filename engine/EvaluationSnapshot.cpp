#include "engine/EvaluationSnapshot.h"

#include <algorithm>

#include "engine/Function.h"

namespace curvix {
namespace {

// The function and every function its code calls, directly or not, each once.
void Reachable(MathFunc* function, std::vector<MathFunc*>& found) {
    if (function == nullptr || std::find(found.begin(), found.end(), function) != found.end())
        return;
    found.push_back(function);
    for (std::int32_t i = 0; i < function->code.count; ++i) {
        const CFuncObj& item = function->code[i];
        if (item.kind == kindOperator && item.op == opCall)
            Reachable(item.callee, found);
    }
}

} // namespace

EvaluationSnapshot::EvaluationSnapshot(const std::vector<MathFunc*>& functions)
    : savedEvalError(evalError) {
    std::vector<MathFunc*> reachable;
    for (MathFunc* function : functions)
        Reachable(function, reachable);
    for (MathFunc* function : reachable)
        Save(function->vars);
    Save(globalVars);
}

void EvaluationSnapshot::Save(UserVars& store) {
    SavedStore& saved = stores.emplace_back(SavedStore{&store, {}});
    saved.variables.reserve(store.Count());
    for (Variable* slot : store.Variables())
        saved.variables.emplace_back(slot, slot->value);
}

// Setting the saved variables of a cleared store one after the other lists them in their order.
void EvaluationSnapshot::Restore() const {
    for (const SavedStore& saved : stores) {
        saved.store->Clear();
        for (const auto& [slot, value] : saved.variables)
            UserVars::Assign(slot, value);
    }
    evalError = savedEvalError;
}

} // namespace curvix
