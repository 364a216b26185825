#pragma once
// The form in which compiled code runs one argument at a time: an accumulator machine.
//
// The postfix items become instructions over one accumulator and operand addresses found when
// the code is compiled, so that running it neither pushes nor pops nor looks at an item's kind.
// The accumulator stays in a register of the floating-point unit; only a value that must wait
// while another is computed is stored, in a temporary. Operations run in the order of the
// postfix code, and an instruction reads its operand when it runs, which is exactly when the
// postfix operator takes it off the calculation stack, so names are resolved at that moment.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/ColumnNativeKernel.h"

namespace curvix {

class MathFunc;
struct Variable;

enum class ColumnOpKind : std::uint8_t {
    Load,   // acc = *operand
    Store,  // *out = acc (a temporary)
    Assign, // the variable out takes acc
    // acc = acc op *operand, the accumulator being the left operand ...
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Atan2,
    // ... or acc = *operand op acc, the accumulator being the right operand.
    ReverseAdd,
    ReverseSubtract,
    ReverseMultiply,
    ReverseDivide,
    ReversePower,
    ReverseAtan2,
    PowerSquare,  // acc ^ 2 for a constant 2: exactly the product repeated squaring makes
    PowerInteger, // acc ^ n for any other constant whole n
    Square,
    Negate,
    Builtin, // operator codes 11..44 of acc
    Call,    // acc = callee(acc)
    Fail,    // a "=" whose target is not a name
};

struct ColumnInstruction {
    ColumnOpKind kind;
    std::uint8_t builtin = 0;
    bool negativeExponent = false;
    bool constantOperand = false;   // operand is a number of the code, not a variable or temporary
    std::uint32_t exponentBits = 0; // PowerInteger: |n|
    const long double* operand = nullptr;
    long double* out = nullptr;   // Store
    Variable* variable = nullptr; // Assign
    MathFunc* callee = nullptr;   // Call
    Variable* calleeX = nullptr;
    Variable* calleeY = nullptr;
};

struct ColumnProgram {
    std::vector<ColumnInstruction> instructions;
    std::deque<long double> temporaries; // a deque: each stays where instructions point
    std::int32_t builtFromCount = -1;    // code.count when made; -1: none
    std::uint64_t builtFromRevision = 0; // code.revision when made
    // Made on the first evaluation, so that loading many functions makes no machine code for
    // those never drawn; null where none could be made, and then the loop runs the instructions.
    std::unique_ptr<ColumnNativeKernel> native;
    bool nativeTried = false;
};

// Makes the column program of a function's code; none for code the compiler did not make.
void BuildColumnProgram(MathFunc& function, ColumnProgram& program);

// Runs one of the instructions that call out of the loop over the instructions (powers, atan2,
// the library's functions, calls, a first assignment, a failing one) for the function whose "y"
// is ySlot: the new accumulator, error set when undefined.
long double ColumnStep(const ColumnInstruction& instruction, long double acc, Variable* ySlot,
                       bool& error);

} // namespace curvix
