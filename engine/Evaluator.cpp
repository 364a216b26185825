// The evaluator: runs a function's postfix code once with its calculation stack.

#include <cmath>

#include "engine/Function.h"

namespace curvix {
namespace {

constexpr const char* kBugCaption = "Bug Found";
constexpr const char* kUnhandledFunction = "Unhandled function encountered.\nPlease contact author.";
constexpr const char* kStackNotEmpty =
    "Calculation stack not empty after function evaluation.\nPlease contact author.";

} // namespace

void MathFunc::ReportBug(const char* message) {
    if (bugReporter != nullptr)
        bugReporter(message, kBugCaption);
    code.count = 0;
}

// Only code built by hand can pop an empty stack; it then reads 0 and the value is undefined.
long double MathFunc::ResolveOperand() {
    if (stack.count == 0) {
        evalError = true;
        return 0;
    }
    const StackEntry& top = stack.entries[static_cast<std::size_t>(--stack.count)];
    return top.name != nullptr ? top.name->value : top.value;
}

void MathFunc::Evaluate() {
    if (busy) {
        evalError = true;
        return;
    }
    busy = true;
    evalError = code.count == 0;
    stack.count = 0;
    const std::int32_t n = code.count;
    if (stack.entries.size() < static_cast<std::size_t>(n))
        stack.entries.resize(static_cast<std::size_t>(n));

    auto push = [this](long double value) {
        stack.entries[static_cast<std::size_t>(stack.count++)] = StackEntry{value, nullptr};
    };

    for (std::int32_t i = 0; i < n && !evalError; ++i) {
        CFuncObj& item = code[i];
        if (item.kind != kindOperator) {
            StackEntry& entry = stack.entries[static_cast<std::size_t>(stack.count++)];
            if (item.kind == kindName) {
                if (item.slot == nullptr)
                    item.slot = ScopedSlot(this, *item.nameText);
                entry = StackEntry{0, item.slot};
            } else {
                entry = StackEntry{item.value, nullptr};
            }
            continue;
        }
        long double a = ResolveOperand();
        switch (item.op) {
        case opAssign: {
            if (stack.count == 0) {
                evalError = true;
                break;
            }
            const StackEntry& target = stack.entries[static_cast<std::size_t>(--stack.count)];
            if (target.name != nullptr)
                UserVars::Assign(target.name, a);
            else
                evalError = true;
            break;
        }
        case opAdd: {
            long double b = ResolveOperand();
            push(b + a);
            break;
        }
        case opSubtract: {
            long double b = ResolveOperand();
            push(b - a);
            break;
        }
        case opMultiply: {
            long double b = ResolveOperand();
            push(b * a);
            break;
        }
        case opDivide: {
            long double b = ResolveOperand();
            if (a == 0)
                evalError = true;
            else
                push(b / a);
            break;
        }
        case opPower: {
            long double b = ResolveOperand();
            long double result;
            if ((b < 0 && std::floor(a) != a) || (b == 0 && a <= 0) || !Power(b, a, result))
                evalError = true;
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
            callee->Evaluate();
            if (!evalError)
                push(item.resultSlot->value);
            UserVars::Assign(ySlot, savedY);
            break;
        }
        default: {
            if (item.op == opAtan2 || (item.op >= opSin && item.op <= opLastBuiltin)) {
                long double b = item.op == opAtan2 ? ResolveOperand() : 0;
                long double result;
                if (BuiltinResult(item.op, a, b, result))
                    push(result);
                else
                    evalError = true;
            } else {
                ReportBug(kUnhandledFunction);
            }
            break;
        }
        }
    }

    if (evalError)
        UserVars::Assign(ySlot, 0);
    else if (stack.count != 0)
        ReportBug(kStackNotEmpty);
    busy = false;
}

} // namespace curvix
