#pragma once
// The one compiled form of a definition: a program in static single assignment form over
// registers of kBlockSize lanes, made when the code is compiled, run by its interpreter or as
// machine code (engine/NativeBlockKernel.h).
//
// It runs in one of two ways. In order, one argument after another: each statement runs as the
// postfix code runs it, assignments store their variables, a name is read when its operator
// takes it, a call evaluates the callee, and the first failure ends the evaluation. Every
// program runs so for a single argument, and a definition that keeps state between evaluations
// runs so for a sequence too. Lanes together: for a definition that carries no value from one
// evaluation to the next, each operation runs over the whole block; stores are left out, and a
// lane whose evaluation fails keeps computing harmless values, its error flag and the point
// where it failed kept, so that the last evaluations of the sequence can be replayed in order
// afterwards and every variable, and the error flag, hold exactly what evaluation one at a time
// leaves.
//
// Such a stateless definition reads only variables written earlier in the same evaluation or
// written by nobody, writes no global that another function reads, and calls only functions
// that qualify too; those are built in, with their stores, so that running in order still
// leaves their variables as their own evaluation does.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/OperatorTable.h"

namespace curvix {

class MathFunc;
class NativeBlockKernel;
struct Variable;

constexpr int kBlockSize = 128;

struct BlockOperand {
    enum Kind : std::uint8_t { Register, Constant, VariableValue } kind = Constant;
    union {
        std::int32_t reg;            // Register
        long double constant = 0.0L; // Constant: a number of the code
        const Variable* variable;    // VariableValue: read when the instruction runs
    };

    static BlockOperand InRegister(std::int32_t reg) { return {.kind = Register, .reg = reg}; }
    static BlockOperand Number(long double constant) {
        return {.kind = Constant, .constant = constant};
    }
    static BlockOperand ValueOf(const Variable* variable) {
        return {.kind = VariableValue, .variable = variable};
    }
};

enum class BlockOpKind : std::uint8_t {
    Operator,     // the operator of its row: arithmetic and the built-in functions
    PowerInteger, // "^" by a constant whole exponent a: the same products as the scalar power
    Power,        // "^" by any other exponent: the scalar power lane by lane
    Store,        // variable takes a; in order only
    Call,         // the callee evaluated at a, with variable (the caller's "y") kept; in order only
    Fail,         // a "=" whose target is not a name; in order only
};

struct BlockInstruction {
    BlockOpKind kind = BlockOpKind::Operator;
    std::uint8_t op = opNone;     // its row of the operator table; none for Store and Fail
    bool lanes = true;            // needed when the lanes run together
    std::int32_t failPoint = -1;  // order of this failure point in the evaluation; -1: never fails
    std::int32_t frame = 0;       // the function, of those built in, that it belongs to
    BlockOperand a{};             // the right operand, or the only one
    BlockOperand b{};             // the left operand of a binary operation
    std::int32_t result = 0;      // register
    Variable* variable = nullptr; // Store, Call
    MathFunc* callee = nullptr;   // Call
};

// A function whose code a block program has built in, with its code as it was then.
struct BlockCallee {
    const MathFunc* function = nullptr;
    std::int32_t count = 0;
    std::uint64_t revision = 0;
};

// A function built into the program: where its evaluation fails, its "y" becomes 0, and so does
// that of each caller up to the program's own function (frame 0).
struct BlockFrame {
    Variable* y;
    std::int32_t caller; // -1 for frame 0
};

struct BlockProgram {
    std::vector<BlockInstruction> instructions;
    BlockOperand y; // the function's value after the last statement, when the lanes run together
    std::int32_t registerCount = 0;
    std::int32_t builtFromCount = 0;     // code.count when the program was made
    std::uint64_t builtFromRevision = 0; // code.revision then
    bool keepsState = false;             // runs in order only
    bool callsOut = false;               // running in order evaluates another function
    const Variable* x = nullptr;         // the function's "x": register 0 holds its value
    std::vector<BlockFrame> frames;
    // The callees built in: the program stands only while each still has the code it had, as a
    // callee changed by hand is seen by its callers at once.
    std::vector<BlockCallee> callees;
    bool CalleesUnchanged() const { return callees.empty() || EveryCalleeUnchanged(); }
    bool EveryCalleeUnchanged() const;
    // The program as machine code where possible, for the lanes together and in order, each made
    // when it is first needed so that loading a document makes none for functions never drawn.
    NativeBlockKernel* Native() { return lanes.tried ? lanes.kernel.get() : Make(lanes, false); }
    NativeBlockKernel* NativeInOrder() {
        return order.tried ? order.kernel.get() : Make(order, true);
    }

    // One way of running: its machine code, or where there is none in order, the interpreter's
    // registers (the lanes together share theirs with every program).
    struct Way {
        std::shared_ptr<NativeBlockKernel> kernel;
        bool tried = false;
        std::vector<long double> registers;
    };
    Way lanes;
    Way order;
    NativeBlockKernel* Make(Way& way, bool inOrder);
};

// The outcome of one block: per lane the value (0 when undefined), whether it was undefined, and
// how far the evaluation got (the failure point, or INT32_MAX for a lane that completed).
struct BlockResult {
    long double y[kBlockSize];
    bool error[kBlockSize];
    std::int32_t reach[kBlockSize];
};

// One evaluation in order by the interpreter: the frame where it failed, or -1.
std::int32_t RunInOrder(BlockProgram& program);
// An evaluation failed in frame: evalError set, and the "y" of that frame and of each of its
// callers 0.
void FailFrames(const BlockProgram& program, std::int32_t frame);

// What an instruction calls out of the program for, shared by the interpreter and the machine
// code: a call, a power by a variable exponent, or a library function. operands holds a and b
// and receives the value; false when undefined.
bool CallOut(const BlockInstruction& instruction, long double* operands);

// Makes the program of every registered function whose code allows one; the others get none
// and run their postfix code. Called after every recompilation of all functions.
void BuildBlockPrograms();

} // namespace curvix
