#include "engine/FreeGlobals.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "engine/Function.h"

namespace curvix {

namespace {

bool NeverFree(std::string_view name) {
    return name == "_dx" || name == "_pi" || name == "_e";
}

void Note(std::vector<std::string>& names, const std::string& name) {
    if (name.starts_with('_') && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Runs the code on a stack of operands that only remembers which of them are names: an operator
// reads every name it takes, except "=", which assigns the name below the value it reads. The
// compiler has checked the counts; code built otherwise that runs short or holds an unknown
// operator stops the walk there.
void CollectUse(const CFuncObjList& code, std::vector<std::string>& read,
                std::vector<std::string>& assigned) {
    // Null for anything but a name. A deque: the stack of deep code is never copied as it grows.
    std::deque<const std::string*> operands;
    for (std::int32_t i = 0; i < code.count; ++i) {
        const CFuncObj& item = code[i];
        if (item.kind == kindName) {
            operands.push_back(item.nameText.get());
            continue;
        }
        if (item.kind != kindOperator) {
            operands.push_back(nullptr);
            continue;
        }
        if (item.op > opLastBuiltin)
            return;
        const OperatorInfo& info = operatorTable[item.op];
        if (operands.size() < info.valuesTaken)
            return;
        // Read in the order they were pushed, as the operator sees its arguments.
        const std::size_t first = operands.size() - info.valuesTaken;
        for (std::size_t i = first; i < operands.size(); ++i)
            if (operands[i] != nullptr)
                Note(item.op == opAssign && i == first ? assigned : read, *operands[i]);
        operands.resize(first);
        operands.resize(first + info.valuesLeft, nullptr);
    }
}

} // namespace

std::vector<std::string> FreeGlobals(std::span<MathFunc* const> functions) {
    std::vector<std::string> read; // in the order of the first read
    std::vector<std::string> assigned;
    for (const MathFunc* function : functions)
        CollectUse(function->code, read, assigned);
    std::erase_if(read, [&assigned](const std::string& name) {
        return NeverFree(name) || std::ranges::find(assigned, name) != assigned.end();
    });
    return read;
}

} // namespace curvix
