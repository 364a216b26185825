// The evaluator: runs a function once, through its column program (as machine code where there
// is a kernel for it) or, for code changed by hand, its postfix items with the calculation stack.

#include "engine/EvaluationWatch.h"
#include "engine/Function.h"

namespace curvix {
namespace {

constexpr const char* kBugCaption = "Bug Found";
constexpr const char* kUnhandledFunction =
    "Unhandled function encountered.\nPlease contact author.";
constexpr const char* kStackNotEmpty =
    "Calculation stack not empty after function evaluation.\nPlease contact author.";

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
    if (CurrentColumnProgram() != nullptr) {
        if (columnProgram.native == nullptr && !columnProgram.nativeTried) {
            columnProgram.nativeTried = true;
            columnProgram.native = CompileColumnNativeKernel(columnProgram, *this);
        }
        if (columnProgram.native != nullptr) {
            columnProgram.native->Run();
            return;
        }
        busy = true;
        RunColumnProgram();
    } else {
        busy = true;
        RunCode();
    }
    busy = false;
}

// The postfix code item by item: for code that was not made by the compiler, or was changed
// after it.
void MathFunc::RunCode() {
    const std::int32_t n = code.count;
    if (stack.entries.size() < static_cast<std::size_t>(n))
        stack.entries.resize(static_cast<std::size_t>(n));
    StackEntry* entries = stack.entries.data();
    // The stack pointer and the error flag live in locals while the loop runs, and are handed
    // over to the members and the global around the few calls that look at them.
    std::int32_t sp = 0;
    bool error = n == 0;

    // Code made by the compiler never pops an empty stack; code built by hand may, and then reads
    // 0 and is undefined.
    auto resolveOperand = [&]() -> long double {
        if (sp == 0) {
            error = true;
            return 0;
        }
        return *entries[--sp].source;
    };
    auto push = [&](long double value) {
        StackEntry& entry = entries[sp++];
        entry.value = value;
        entry.source = &entry.value;
        entry.name = nullptr;
    };

    for (std::int32_t i = 0; i < n && !error; ++i) {
        CFuncObj& item = code[i];
        if (item.kind != kindOperator) {
            StackEntry& entry = entries[sp++];
            if (item.kind == kindName) {
                if (item.slot == nullptr)
                    item.slot = ScopedSlot(this, *item.nameText);
                entry.source = &item.slot->value;
                entry.name = item.slot;
            } else {
                entry.source = &item.value;
                entry.name = nullptr;
            }
            continue;
        }
        long double a = resolveOperand();
        switch (item.op) {
        case opAssign: {
            Variable* target = sp > 0 ? entries[--sp].name : nullptr;
            if (target != nullptr)
                UserVars::Assign(target, a);
            else
                error = true;
            break;
        }
        case opAdd: {
            long double b = resolveOperand();
            push(b + a);
            break;
        }
        case opSubtract: {
            long double b = resolveOperand();
            push(b - a);
            break;
        }
        case opMultiply: {
            long double b = resolveOperand();
            push(b * a);
            break;
        }
        case opDivide: {
            long double b = resolveOperand();
            if (a == 0)
                error = true;
            else
                push(b / a);
            break;
        }
        case opPower: {
            long double b = resolveOperand();
            long double result;
            if (!PowerOperator(b, a, result))
                error = true;
            else
                push(result);
            break;
        }
        case opSquare:
            push(a * a);
            break;
        case opNegate:
            push(-a);
            break;
        case opCall: {
            MathFunc* callee = item.callee;
            if (callee == nullptr) {
                ReportBug(kUnhandledFunction);
                break;
            }
            if (item.slot == nullptr) {
                item.slot = callee->XSlot();
                item.resultSlot = callee->YSlot();
            }
            long double savedY = ySlot->value;
            UserVars::Assign(item.slot, a);
            stack.count = sp;
            callee->Evaluate();
            error = evalError;
            if (!error)
                push(item.resultSlot->value);
            UserVars::Assign(ySlot, savedY);
            break;
        }
        default: {
            if (item.op == opAtan2 || (item.op >= opSin && item.op <= opLastBuiltin)) {
                long double b = item.op == opAtan2 ? resolveOperand() : 0;
                long double result;
                if (BuiltinResult(item.op, a, b, result))
                    push(result);
                else
                    error = true;
            } else {
                ReportBug(kUnhandledFunction);
            }
            break;
        }
        }
    }

    stack.count = sp;
    evalError = error;
    if (error)
        UserVars::Assign(ySlot, 0);
    else if (sp != 0)
        ReportBug(kStackNotEmpty);
}

} // namespace curvix
