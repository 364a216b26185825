#include "engine/Uservars.h"

#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix {

UserVars globalVars;

Variable* UserVars::FindSlot(const std::string& name) const {
    auto found = slotsByName.find(name);
    return found == slotsByName.end() ? nullptr : found->second;
}

Variable* UserVars::Find(const std::string& name) const {
    Variable* slot = FindSlot(name);
    return slot != nullptr && slot->isSet ? slot : nullptr;
}

Variable* UserVars::Slot(const std::string& name) {
    if (Variable* slot = FindSlot(name))
        return slot;
    Variable& slot = storage.emplace_back();
    slot.name = name;
    slot.unsetValue = LeadingDecimal(name); // 0 unless the name starts as a number
    slot.value = slot.unsetValue;
    slot.owner = this;
    slotsByName.emplace(slot.name, &slot);
    return &slot;
}

void UserVars::MarkSet(Variable* slot) {
    slot->isSet = true;
    order.push_back(slot);
}

void UserVars::Set(const std::string& name, long double value) {
    Assign(Slot(name), value);
}

long double UserVars::Get(const std::string& name) const {
    if (Variable* slot = FindSlot(name))
        return slot->value;
    return LeadingDecimal(name);
}

void UserVars::Clear() {
    for (Variable* slot : order) {
        slot->isSet = false;
        slot->value = slot->unsetValue;
    }
    order.clear();
}

void SetScoped(MathFunc* function, const std::string& name, long double value) {
    UserVars::Assign(ScopedSlot(function, name), value);
}

long double GetScoped(const MathFunc* function, const std::string& name) {
    if (!name.empty() && name[0] == '_')
        return globalVars.Get(name.substr(1));
    return function->vars.Get(name);
}

Variable* ScopedSlot(MathFunc* function, const std::string& name) {
    if (!name.empty() && name[0] == '_')
        return globalVars.Slot(name.substr(1));
    return function->vars.Slot(name);
}

} // namespace curvix
