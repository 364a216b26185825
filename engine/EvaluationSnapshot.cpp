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
    SavedStore& saved = stores.emplace_back(SavedStore{&store, store.order, {}});
    saved.values.reserve(saved.order.size());
    for (const Variable* slot : saved.order)
        saved.values.push_back(slot->value);
}

void EvaluationSnapshot::Restore() const {
    for (const SavedStore& saved : stores) {
        saved.store->Clear();
        for (std::size_t i = 0; i < saved.order.size(); ++i) {
            saved.order[i]->value = saved.values[i];
            saved.order[i]->isSet = true;
        }
        saved.store->order = saved.order;
    }
    evalError = savedEvalError;
}

} // namespace curvix
