// The column path of compiled code: its accumulator program, run once per evaluation.

#include <cmath>

#include "engine/BuiltinMath.h"
#include "engine/Function.h"

namespace curvix {

// The instructions that call out of the loop: kept apart so that the accumulator of the loop
// stays in a register of the floating-point unit.
[[gnu::noinline]] long double ColumnStep(const ColumnInstruction& instruction, long double acc,
                                         Variable* ySlot, bool& error) {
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
        error = !PowerOperator(base, exponent, value);
        return value;
    }
    case ColumnOpKind::PowerInteger:
        error = !WholePower(acc, instruction.exponentBits, instruction.negativeExponent, value);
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
            ColumnStep(instruction, acc, ySlot, error);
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
            long double square;
            if (!SquarePower(acc, square)) {
                error = true;
                break;
            }
            acc = square;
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
            acc = ColumnStep(instruction, acc, ySlot, error);
            if (error)
                break;
            continue;
        default:
            acc = ColumnStep(instruction, acc, ySlot, error);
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

} // namespace curvix
