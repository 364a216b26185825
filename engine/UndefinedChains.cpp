#include "engine/UndefinedChains.h"

#include <algorithm>

#include "engine/EvaluationWatch.h"
#include "engine/Function.h"

namespace curvix {
namespace {

bool cutting = true;

// Statements before a first call that need a deeper calculation stack are simply run.
constexpr int kDeepest = 32;

// The first call of the code, when every item before it runs without failing whatever the
// variables hold; no callee otherwise.
UndefinedChain FirstCallReachedAlways(MathFunc& function) {
    UndefinedChain chain;
    chain.builtFromCount = function.code.count;
    chain.builtFromRevision = function.code.revision;
    bool isName[kDeepest];
    int depth = 0;
    bool operatorBefore = false;
    for (std::int32_t i = 0; i < function.code.count; ++i) {
        CFuncObj& item = function.code[i];
        if (item.kind != kindOperator) {
            if (depth == kDeepest || (item.kind == kindName && item.slot == nullptr))
                return chain;
            isName[depth++] = item.kind == kindName;
            continue;
        }
        const std::uint8_t op = item.op;
        const bool unary = op == opCall || op == opSquare || op == opNegate;
        if (!unary && op != opAssign && op != opAdd && op != opSubtract && op != opMultiply)
            return chain;
        if (depth < (unary ? 1 : 2) || (op == opAssign && !isName[depth - 2]))
            return chain;
        if (op == opCall) {
            if (item.callee == nullptr)
                return chain;
            const CFuncObj& operand = function.code[i - 1];
            if (!operatorBefore && operand.kind == kindName)
                chain.argument = &operand.slot->value;
            chain.callee = item.callee;
            return chain;
        }
        operatorBefore = true;
        depth -= unary ? 1 : 2;
        if (op != opAssign)
            isName[depth++] = false;
    }
    return chain;
}

// One function of the chain, as its evaluation would go: busy, the statements before its call,
// the callee's "x", the callee unless it is busy or evaluations stop, then the failed call.
void Walk(MathFunc& function) {
    const UndefinedChain& chain = function.undefinedChain;
    function.busy = true;
    UserVars::Assign(chain.callee->XSlot(),
                     chain.argument != nullptr ? *chain.argument : function.ArgumentOfFirstCall());
    if (!CallNestsTooDeep() && !chain.callee->busy && !EvaluationMustStop())
        Walk(*chain.callee);
    UserVars::Assign(function.YSlot(), 0);
    function.busy = false;
}

} // namespace

void FindUndefinedChains() {
    for (MathFunc* function : *functionRegistry)
        function->undefinedChain = FirstCallReachedAlways(*function);
    // The first calls make a graph in which every function has one way on at most: from each
    // function not yet decided, the path is marked with its positions, negative, up to a function
    // decided already, one without such a call, or one on the path itself.
    for (MathFunc* start : *functionRegistry) {
        std::int32_t positions = 0;
        MathFunc* end = start;
        for (; end->undefinedChain.callee != nullptr && end->undefinedChain.length == 0;
             end = end->undefinedChain.callee)
            end->undefinedChain.length = -++positions;
        const bool dead = end->undefinedChain.callee == nullptr;
        const std::int32_t beyond = end->undefinedChain.length;
        MathFunc* function = start;
        for (std::int32_t at = 1; at <= positions; ++at) {
            UndefinedChain& chain = function->undefinedChain;
            function = chain.callee;
            if (dead)
                chain.callee = nullptr;
            chain.length = dead         ? 0
                           : beyond > 0 ? positions - at + 1 + beyond
                                        : positions - std::min(at, -beyond) + 1;
        }
    }
}

bool EvaluateUndefinedChain(MathFunc& function) {
    if (!cutting)
        return false;
    const MathFunc* member = &function;
    for (std::int32_t i = 0; i < function.undefinedChain.length;
         ++i, member = member->undefinedChain.callee)
        if (member->undefinedChain.builtFromCount != member->code.count ||
            member->undefinedChain.builtFromRevision != member->code.revision)
            return false;
    Walk(function);
    evalError = true;
    return true;
}

void CutUndefinedChains(bool cut) {
    cutting = cut;
}

} // namespace curvix
