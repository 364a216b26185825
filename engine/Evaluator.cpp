// The evaluator: runs a function once, through its program (as machine code where there is a
// kernel for it) or, for code changed by hand or not made by the compiler, its postfix items with
// the calculation stack.

#include "engine/BuiltinMath.h"
#include "engine/EvaluationWatch.h"
#include "engine/Function.h"
#include "engine/NativeBlockKernel.h"

namespace curvix {
namespace {

constexpr const char* kBugCaption = "Bug Found";
constexpr const char* kUnhandledFunction =
    "Unhandled function encountered.\nPlease contact author.";
constexpr const char* kStackNotEmpty =
    "Calculation stack not empty after function evaluation.\nPlease contact author.";

// The value of an operator that takes values and leaves one, a its right operand or its only one
// and b its left; false when undefined.
[[gnu::always_inline]] inline bool OperatorResult(std::uint8_t op, long double a, long double b,
                                                  long double& result) {
    switch (op) {
    case opAdd:
        return Yields(b + a, result);
    case opSubtract:
        return Yields(b - a, result);
    case opMultiply:
        return Yields(b * a, result);
    case opDivide:
        return a != 0 && Yields(b / a, result);
    case opPower:
        return PowerOperator(b, a, result);
    case opSquare:
        return Yields(a * a, result);
    case opNegate:
        return Yields(-a, result);
    default:
        return BuiltinResult(op, a, b, result);
    }
}

} // namespace

void MathFunc::ReportBug(const char* message) {
    if (bugReporter != nullptr)
        bugReporter(message, kBugCaption);
    code.count = 0;
}

void MathFunc::Evaluate() {
    if (busy || EvaluationMustStop()) {
        evalError = true;
        return;
    }
    if (directEntry != nullptr && directEntryCount == code.count &&
        directEntryRevision == code.revision &&
        (!directEntryHasCallees || blockProgram->EveryCalleeUnchanged())) {
        directEntry();
        return;
    }
    if (undefinedChain.length > 0 && EvaluateUndefinedChain(*this))
        return;
    busy = true;
    RunCompiled();
    busy = false;
}

void MathFunc::RunCompiled() {
    if (!RunsProgram()) {
        RunCode<false>();
    } else if (const NativeBlockKernel* kernel = blockProgram->NativeInOrder()) {
        if (undefinedChain.length == 0 && !blockProgram->callsOut) {
            directEntry = kernel->InOrderEntryPoint();
            directEntryCount = code.count;
            directEntryRevision = code.revision;
            directEntryHasCallees = !blockProgram->callees.empty();
        }
        kernel->RunInOrder();
    } else if (const std::int32_t failed = RunInOrder(*blockProgram); failed >= 0) {
        FailFrames(*blockProgram, failed);
    } else {
        evalError = false;
    }
}

void MathFunc::EvaluateAsCallee() {
    if (CallNestsTooDeep())
        evalError = true;
    else
        Evaluate();
}

// The postfix code item by item: for code that was not made by the compiler, or was changed
// after it.
template <bool kUntilFirstCall> long double MathFunc::RunCode() {
    const std::int32_t n = code.count;
    std::vector<StackEntry>& entries = stack.entries;
    // The stack pointer and the error flag live in locals while the loop runs, and are handed
    // over to the member and the global when it ends.
    std::int32_t sp = 0;
    bool error = n == 0;

    // Both steps stay inline even where instrumentation makes them large, as in the fuzzer's build.
    // Code made by the compiler never pops an empty stack; code built by hand may, and then reads
    // 0 and is undefined.
    auto resolveOperand = [&]() __attribute__((always_inline)) {
        if (sp == 0) {
            error = true;
            return 0.0L;
        }
        const StackEntry& entry = entries[static_cast<std::size_t>(--sp)];
        return entry.name != nullptr ? entry.name->value : entry.value;
    };
    // As deep as the code goes, which is mostly far less than its length.
    auto push = [&](StackEntry entry) __attribute__((always_inline)) {
        if (static_cast<std::size_t>(sp) == entries.size())
            entries.resize(entries.size() * 2 + 16);
        entries[static_cast<std::size_t>(sp++)] = entry;
    };

    for (std::int32_t i = 0; i < n && !error; ++i) {
        CFuncObj& item = code[i];
        if (item.kind == kindName) {
            if (item.slot == nullptr)
                item.slot = ScopedSlot(this, *item.nameText);
            push({item.slot, 0});
            continue;
        }
        if (item.kind != kindOperator) {
            push({nullptr, item.value});
            continue;
        }
        long double a = resolveOperand();
        if (item.op == opAssign) {
            Variable* target = sp > 0 ? entries[static_cast<std::size_t>(--sp)].name : nullptr;
            if (target != nullptr)
                UserVars::Assign(target, a);
            else
                error = true;
            continue;
        }
        if (!IsKnownOperator(item.op) || (item.op == opCall && item.callee == nullptr)) {
            ReportBug(kUnhandledFunction);
            continue;
        }
        if (MathFunc* callee = item.op == opCall ? item.callee : nullptr) {
            if constexpr (kUntilFirstCall)
                return a;
            long double savedY = ySlot->value;
            UserVars::Assign(callee->XSlot(), a);
            callee->EvaluateAsCallee();
            error = evalError;
            if (!error)
                push({nullptr, callee->YSlot()->value});
            UserVars::Assign(ySlot, savedY);
            continue;
        }
        const long double b = InfoOf(item.op).valuesTaken == 2 ? resolveOperand() : 0;
        long double result;
        if (OperatorResult(item.op, a, b, result))
            push({nullptr, result});
        else
            error = true;
    }

    stack.count = sp;
    evalError = error;
    if (error)
        UserVars::Assign(ySlot, 0);
    else if (sp != 0)
        ReportBug(kStackNotEmpty);
    return 0;
}

template long double MathFunc::RunCode<true>();

} // namespace curvix
