// The evaluator: runs a function's postfix code once with its calculation stack.

#include <cmath>

#include "engine/BuiltinMath.h"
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
    if (busy) {
        evalError = true;
        return;
    }
    busy = true;
    if (code.count > 0 && columnProgram.builtFromCount == code.count &&
        columnProgram.builtFromRevision == code.revision)
        RunColumnProgram();
    else
        RunCode();
    busy = false;
}

// The instructions that call out of the loop: kept apart so that the accumulator of the loop
// stays in a register of the floating-point unit.
[[gnu::noinline]] long double MathFunc::ColumnStep(const ColumnInstruction& instruction,
                                                   long double acc, bool& error) {
    long double value = 0;
    switch (instruction.kind) {
    case ColumnOpKind::Assign: // a variable assigned for the first time
        UserVars::Assign(instruction.variable, acc);
        return acc;
    case ColumnOpKind::Power:
    case ColumnOpKind::ReversePower: {
        const bool accIsBase = instruction.kind == ColumnOpKind::Power;
        const long double base = accIsBase ? acc : *instruction.operand;
        const long double exponent = accIsBase ? *instruction.operand : acc;
        error = (base < 0 && !IsWhole(exponent)) || (base == 0 && exponent <= 0) ||
                !Power(base, exponent, value);
        return value;
    }
    case ColumnOpKind::PowerInteger:
        if (acc == 0)
            error = instruction.negativeExponent;
        else
            error =
                !PowerByInteger(acc, instruction.exponentBits, instruction.negativeExponent, value);
        return value;
    case ColumnOpKind::Atan2:
    case ColumnOpKind::ReverseAtan2: {
        // atan2's first argument is the left operand.
        const bool accIsFirst = instruction.kind == ColumnOpKind::Atan2;
        const long double first = accIsFirst ? acc : *instruction.operand;
        const long double second = accIsFirst ? *instruction.operand : acc;
        error = !BuiltinValue(opAtan2, second, first, value);
        return value;
    }
    case ColumnOpKind::Builtin:
        error = !BuiltinValue(instruction.builtin, acc, 0.0L, value);
        return value;
    case ColumnOpKind::Call: {
        const long double savedY = ySlot->value;
        UserVars::Assign(instruction.calleeX, acc);
        instruction.callee->Evaluate();
        error = evalError;
        if (!error)
            value = instruction.calleeY->value;
        UserVars::Assign(ySlot, savedY);
        return value;
    }
    default: // Fail
        error = true;
        return 0;
    }
}

void MathFunc::RunColumnProgram() {
    bool error = false;
    long double acc = 0;
    for (const ColumnInstruction& instruction : columnProgram.instructions) {
        switch (instruction.kind) {
        case ColumnOpKind::Load:
            acc = *instruction.operand;
            continue;
        case ColumnOpKind::Store:
            *instruction.out = acc;
            continue;
        case ColumnOpKind::Assign:
            if (instruction.variable->isSet) {
                instruction.variable->value = acc;
                continue;
            }
            ColumnStep(instruction, acc, error);
            continue;
        case ColumnOpKind::Add:
            acc = acc + *instruction.operand;
            continue;
        case ColumnOpKind::ReverseAdd:
            acc = *instruction.operand + acc;
            continue;
        case ColumnOpKind::Subtract:
            acc = acc - *instruction.operand;
            continue;
        case ColumnOpKind::ReverseSubtract:
            acc = *instruction.operand - acc;
            continue;
        case ColumnOpKind::Multiply:
            acc = acc * *instruction.operand;
            continue;
        case ColumnOpKind::ReverseMultiply:
            acc = *instruction.operand * acc;
            continue;
        case ColumnOpKind::Divide: {
            const long double divisor = *instruction.operand;
            if (divisor == 0) {
                error = true;
                break;
            }
            acc = acc / divisor;
            continue;
        }
        case ColumnOpKind::ReverseDivide:
            if (acc == 0) {
                error = true;
                break;
            }
            acc = *instruction.operand / acc;
            continue;
        case ColumnOpKind::PowerSquare: {
            const long double base = acc;
            acc = base * base;
            if (std::isfinite(base) && !std::isfinite(acc)) {
                error = true;
                break;
            }
            continue;
        }
        case ColumnOpKind::Square:
            acc = acc * acc;
            continue;
        case ColumnOpKind::Negate:
            acc = -acc;
            continue;
        case ColumnOpKind::Builtin:
            // The built-ins that need no library call stay in the loop.
            if (instruction.builtin == opSqrt) {
                if (!(acc >= 0)) {
                    error = true;
                    break;
                }
                acc = std::sqrt(acc);
                continue;
            }
            if (instruction.builtin == opAbs) {
                acc = std::fabs(acc);
                continue;
            }
            acc = ColumnStep(instruction, acc, error);
            if (error)
                break;
            continue;
        default:
            acc = ColumnStep(instruction, acc, error);
            if (error)
                break;
            continue;
        }
        break; // an error ends the evaluation
    }
    evalError = error;
    if (error)
        UserVars::Assign(ySlot, 0);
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
            if ((b < 0 && !IsWhole(a)) || (b == 0 && a <= 0) || !Power(b, a, result))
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
