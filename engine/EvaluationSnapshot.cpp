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
    SavedStore& saved = stores.emplace_back(SavedStore{&store, {}, store.order});
    saved.slots.reserve(store.storage.size());
    for (const Variable& slot : store.storage)
        saved.slots.push_back({slot.value, slot.isSet});
}

void EvaluationSnapshot::Restore() const {
    for (const SavedStore& saved : stores) {
        std::size_t index = 0;
        for (Variable& slot : saved.store->storage) {
            const SavedSlot was = index < saved.slots.size() ? saved.slots[index++]
                                                             : SavedSlot{slot.unsetValue, false};
            slot.value = was.value;
            slot.isSet = was.isSet;
        }
        saved.store->order = saved.order;
    }
    evalError = savedEvalError;
}

} // namespace curvix
