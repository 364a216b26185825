#pragma once
// Block evaluation: a function evaluated for a whole block of arguments at once, each operation
// running over the block, with exactly the results of evaluating it argument by argument.
//
// This is only possible for a definition that carries no value from one evaluation to the next:
// every variable it reads is written earlier in the same evaluation or written by nobody, it
// writes no global that another function reads, and the functions it calls qualify too (they are
// inlined). The decision is taken when the code is compiled; anything else is evaluated one
// argument at a time.
//
// The program is in static single assignment form over registers of kBlockSize lanes. A lane
// whose evaluation fails keeps computing harmless values; its error flag and the point where it
// failed are kept, and afterwards the last evaluations of the sequence are replayed one by one,
// so that every variable, and the error flag, hold exactly what evaluation one at a time leaves.

#include <cstdint>
#include <memory>
#include <vector>

namespace curvix {

class MathFunc;
class NativeBlockKernel;
struct Variable;

constexpr int kBlockSize = 128;

struct BlockOperand {
    enum Kind : std::uint8_t { Register, Constant, VariableValue } kind = Constant;
    std::int32_t reg = 0;               // Register
    long double constant = 0.0L;        // Constant: a number of the code
    const Variable* variable = nullptr; // VariableValue: nobody writes it during an evaluation
};

enum class BlockOpKind : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Square,
    PowerInteger, // constant whole exponent: the same products as the scalar power
    Power,        // any other exponent: the scalar power lane by lane
    Builtin,      // operator codes 7 and 11..44
};

struct BlockInstruction {
    BlockOpKind kind;
    std::uint8_t builtin = 0;    // operator code for Builtin
    std::int32_t failPoint = -1; // order of this failure point in the evaluation; -1: never fails
    std::int32_t exponent = 0;   // PowerInteger
    BlockOperand a;              // the right operand, or the only one
    BlockOperand b;              // the left operand of a binary operation
    std::int32_t result = 0;     // register
};

// A function whose code a block program has built in, with its code as it was then.
struct BlockCallee {
    const MathFunc* function = nullptr;
    std::int32_t count = 0;
    std::uint64_t revision = 0;
};

struct BlockProgram {
    std::vector<BlockInstruction> instructions;
    BlockOperand y; // the function's value after the last statement
    std::int32_t registerCount = 0;
    std::int32_t builtFromCount = 0;     // code.count when the program was made
    std::uint64_t builtFromRevision = 0; // code.revision then
    // The callees built in: the program stands only while each still has the code it had, as a
    // callee changed by hand is seen by its callers at once.
    std::vector<BlockCallee> callees;
    bool CalleesUnchanged() const;
    // The program as machine code where possible, made when it is first needed so that loading
    // a document makes none for functions that are never drawn; the lanes of the registers are
    // made only for a program that has none.
    NativeBlockKernel* Native();

    std::vector<long double> registers; // registerCount * kBlockSize
    std::shared_ptr<NativeBlockKernel> native;
    bool nativeTried = false;
};

// The outcome of one block: per lane the value (0 when undefined), whether it was undefined, and
// how far the evaluation got (the failure point, or INT32_MAX for a lane that completed).
struct BlockResult {
    long double y[kBlockSize];
    bool error[kBlockSize];
    std::int32_t reach[kBlockSize];
};

// Makes the block program of every registered function that qualifies; the others get none.
// Called after every recompilation of all functions.
void BuildBlockPrograms();

} // namespace curvix
