// The interpreter of programs: in order for one argument, or over a block of arguments with the
// lanes together and the variables settled afterwards.

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/BlockProgram.h"
#include "engine/BuiltinMath.h"
#include "engine/Function.h"
#include "engine/NativeBlockKernel.h"

namespace curvix {
namespace {

constexpr std::int32_t kCompleted = std::numeric_limits<std::int32_t>::max();

// Where an operand's lanes are read: a register, or one value for every lane.
struct Lanes {
    const long double* values;
    bool uniform;
    long double operator[](int lane) const { return uniform ? values[0] : values[lane]; }
};

// What is not given is as one evaluation in order has it.
struct BlockState {
    long double* registers; // kBlockSize lanes each, or in order one
    bool* error;
    std::int32_t* reach;
    const long double* x; // register 0 is read straight from the arguments
    std::size_t stride = 1;
    int count = 1;
    // The register of the function's value lives in the result, so that it needs no copying.
    std::int32_t valueRegister = -1;
    long double* value = nullptr;

    long double* Register(std::int32_t reg) {
        if (reg == valueRegister)
            return value;
        return registers + static_cast<std::size_t>(reg) * stride;
    }
    Lanes Read(const BlockOperand& operand) {
        switch (operand.kind) {
        case BlockOperand::Register:
            return {operand.reg == 0 ? x : Register(operand.reg), false};
        case BlockOperand::Constant:
            return {&operand.constant, true};
        case BlockOperand::VariableValue:
            return {&operand.variable->value, true};
        }
        return {&operand.constant, true};
    }
    void Fail(int lane, std::int32_t point) {
        if (!error[lane]) {
            error[lane] = true;
            reach[lane] = point;
        }
    }
};

// The arithmetic loops are written once per operand shape so that the common register-register
// and register-constant cases run without a test per lane.
template <class Operation>
void Binary(BlockState& state, const BlockInstruction& instruction, Operation operation) {
    long double* out = state.Register(instruction.result);
    Lanes a = state.Read(instruction.a);
    Lanes b = state.Read(instruction.b);
    const int count = state.count;
    if (!a.uniform && !b.uniform) {
        for (int lane = 0; lane < count; ++lane)
            out[lane] = operation(b.values[lane], a.values[lane]);
    } else if (a.uniform && !b.uniform) {
        const long double right = a.values[0];
        for (int lane = 0; lane < count; ++lane)
            out[lane] = operation(b.values[lane], right);
    } else if (!a.uniform) {
        const long double left = b.values[0];
        for (int lane = 0; lane < count; ++lane)
            out[lane] = operation(left, a.values[lane]);
    } else {
        const long double value = operation(b.values[0], a.values[0]);
        for (int lane = 0; lane < count; ++lane)
            out[lane] = value;
    }
}

// An operation that can fail: operation(b, a, result) is false where the value is undefined,
// and such a lane gets 0, its error flag and, at its first failure, this failure point.
template <class Operation>
void Failing(BlockState& state, const BlockInstruction& instruction, Operation operation) {
    long double* out = state.Register(instruction.result);
    Lanes a = state.Read(instruction.a);
    Lanes b = state.Read(instruction.b);
    for (int lane = 0; lane < state.count; ++lane) {
        long double result;
        if (!operation(b[lane], a[lane], result)) {
            state.Fail(lane, instruction.failPoint);
            result = 0;
        }
        out[lane] = result;
    }
}

template <std::uint8_t op>
void BuiltinLanes(BlockState& state, const BlockInstruction& instruction) {
    Failing(state, instruction, [](long double b, long double a, long double& result) {
        return BuiltinValue(op, a, b, result);
    });
}

// Indexed by operator code; only 7 and 11..44 are ever used.
constexpr auto builtinLoops = []<std::size_t... codes>(std::index_sequence<codes...>) {
    return std::array{&BuiltinLanes<static_cast<std::uint8_t>(codes)>...};
}
(std::make_index_sequence<opLastBuiltin + 1>());

// One operation that the lanes together run.
void RunLanes(BlockState& state, const BlockInstruction& instruction) {
    switch (instruction.op) {
    case opAdd:
        Binary(state, instruction, [](long double b, long double a) { return b + a; });
        break;
    case opSubtract:
        Binary(state, instruction, [](long double b, long double a) { return b - a; });
        break;
    case opMultiply:
        Binary(state, instruction, [](long double b, long double a) { return b * a; });
        break;
    case opDivide:
        Failing(state, instruction, [](long double b, long double a, long double& result) {
            return a != 0 && Yields(b / a, result);
        });
        break;
    case opNegate:
        Binary(state, instruction, [](long double, long double a) { return -a; });
        break;
    case opSquare:
        Binary(state, instruction, [](long double, long double a) { return a * a; });
        break;
    case opPower: {
        if (instruction.kind == BlockOpKind::Power) {
            Failing(state, instruction, PowerOperator);
            break;
        }
        // The same tests and the same products as "^" with a whole exponent.
        const auto exponent = static_cast<std::int32_t>(instruction.a.constant);
        const auto bits = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
        Failing(state, instruction, [&](long double b, long double, long double& result) {
            return WholePower(b, bits, exponent < 0, result);
        });
        break;
    }
    default:
        builtinLoops[instruction.op](state, instruction);
        break;
    }
}

// The registers of the lanes together, one set for every program rather than megabytes made and
// zeroed for each: a block runs to its end before another starts, and reads only registers it
// has written.
long double* LaneRegisters(std::int32_t registerCount) {
    static std::vector<long double> registers;
    const auto needed = static_cast<std::size_t>(registerCount) * kBlockSize;
    if (registers.size() < needed)
        registers.resize(needed);
    return registers.data();
}

// One evaluation as Evaluate() makes it, into one lane of result; false where undefined.
bool EvaluateOne(MathFunc& function, long double x, BlockResult& result, int lane) {
    UserVars::Assign(function.XSlot(), x);
    function.Evaluate();
    result.error[lane] = evalError;
    result.y[lane] = evalError ? 0.0L : function.YSlot()->value;
    result.reach[lane] = kCompleted;
    return !evalError;
}

} // namespace

// The operations run as one lane; stores, calls and failures end or go out of that.
std::int32_t RunInOrder(BlockProgram& program) {
    const long double x = program.x->value;
    bool error = false;
    std::int32_t reach = kCompleted;
    BlockState state{
        .registers = program.order.registers.data(), .error = &error, .reach = &reach, .x = &x};
    for (const BlockInstruction& instruction : program.instructions) {
        if (instruction.kind == BlockOpKind::Store) {
            UserVars::Assign(instruction.variable, state.Read(instruction.a)[0]);
        } else if (instruction.kind == BlockOpKind::Call) {
            long double operands[2] = {state.Read(instruction.a)[0], 0};
            if (!CallOut(instruction, operands))
                return instruction.frame;
            *state.Register(instruction.result) = operands[0];
        } else if (instruction.kind == BlockOpKind::Fail) {
            return instruction.frame;
        } else {
            RunLanes(state, instruction);
            if (error)
                return instruction.frame;
        }
    }
    return -1;
}

void FailFrames(const BlockProgram& program, std::int32_t frame) {
    evalError = true;
    for (; frame >= 0; frame = program.frames[static_cast<std::size_t>(frame)].caller)
        UserVars::Assign(program.frames[static_cast<std::size_t>(frame)].y, 0);
}

bool CallOut(const BlockInstruction& instruction, long double* operands) {
    if (instruction.kind == BlockOpKind::Power)
        return PowerOperator(operands[1], operands[0], operands[0]);
    if (instruction.kind == BlockOpKind::Operator)
        return BuiltinValue(instruction.op, operands[0], operands[1], operands[0]);
    Variable* y = instruction.variable; // the caller's, kept over the call
    MathFunc& callee = *instruction.callee;
    const long double savedY = y->value;
    UserVars::Assign(callee.XSlot(), operands[0]);
    callee.EvaluateAsCallee();
    const bool defined = !evalError;
    if (defined)
        operands[0] = callee.YSlot()->value;
    UserVars::Assign(y, savedY);
    return defined;
}

bool BlockProgram::EveryCalleeUnchanged() const {
    return std::all_of(callees.begin(), callees.end(), [](const BlockCallee& callee) {
        return callee.function->code.count == callee.count &&
               callee.function->code.revision == callee.revision;
    });
}

NativeBlockKernel* BlockProgram::Make(Way& way, bool inOrder) {
    way.tried = true;
    way.kernel = CompileNativeBlockKernel(*this, inOrder);
    if (way.kernel == nullptr && inOrder)
        way.registers.assign(static_cast<std::size_t>(registerCount), 0.0L);
    return way.kernel.get();
}

int MathFunc::EvaluateBlock(const long double* xs, int count, BlockResult& result) {
    BlockProgram& program = *blockProgram;
    if (const NativeBlockKernel* kernel = program.Native())
        return kernel->Run(xs, result.y, result.error, result.reach, count);
    const bool valueInRegister = program.y.kind == BlockOperand::Register && program.y.reg != 0;
    BlockState state{.registers = LaneRegisters(program.registerCount),
                     .error = result.error,
                     .reach = result.reach,
                     .x = xs,
                     .stride = kBlockSize,
                     .count = count,
                     .valueRegister = valueInRegister ? program.y.reg : -1,
                     .value = result.y};
    std::fill_n(result.error, count, false);
    std::fill_n(result.reach, count, kCompleted);

    for (const BlockInstruction& instruction : program.instructions)
        if (instruction.lanes)
            RunLanes(state, instruction);

    int undefined = 0;
    const Lanes y = state.Read(program.y);
    for (int lane = 0; lane < count; ++lane) {
        if (result.error[lane]) {
            std::memset(&result.y[lane], 0, sizeof result.y[lane]); // +0, without the x87
            ++undefined;
        } else if (!valueInRegister) {
            result.y[lane] = y[lane];
        }
    }
    return undefined;
}

void MathFunc::SettleAfterBlock(const long double* xs, const std::int32_t* reach, int count) {
    // Every evaluation runs a prefix of the same statements, so it writes a part of what any
    // evaluation that got at least as far writes. An evaluation followed by one that got as far
    // leaves nothing of its own: replaying, in order, those that got further than every later
    // one leaves the variables exactly as the whole sequence does. They are found from the end,
    // where usually the last evaluation completed, and none gets further than that.
    for (int from = 0; from < count;) {
        int furthest = count - 1;
        if (reach[furthest] != kCompleted)
            for (int i = furthest - 1; i >= from; --i)
                if (reach[i] > reach[furthest])
                    furthest = i;
        UserVars::Assign(xSlot, xs[furthest]);
        Evaluate();
        from = furthest + 1;
    }
}

void MathFunc::EvaluateSequence(const long double* xs, int count, BlockResult& result) {
    int undefined = 0;
    if (CanEvaluateBlock() && (blockProgram->Native() != nullptr || !lastSequenceMostlyUndefined)) {
        undefined = EvaluateBlock(xs, count, result);
        SettleAfterBlock(xs, result.reach, count);
    } else {
        for (int lane = 0; lane < count; ++lane)
            undefined += EvaluateOne(*this, xs[lane], result, lane) ? 0 : 1;
    }
    // One at a time, an undefined argument usually stops at its first failure, while a block
    // computes every operation for every lane: where most arguments were undefined, the next
    // sequence is evaluated one at a time, unless the block runs as machine code, which is
    // cheaper still. Both ways give the same results.
    lastSequenceMostlyUndefined = 2 * undefined > count;
}

void MathFunc::EvaluateDifferencePairs(const long double* xs, int count, long double h,
                                       BlockResult& above, BlockResult& below) {
    long double plus[kBlockSize], minus[kBlockSize];
    for (int k = 0; k < count; ++k) {
        plus[k] = xs[k] + h;
        minus[k] = xs[k] - h;
    }
    if (!CanEvaluateBlock()) {
        for (int k = 0; k < count; ++k)
            if (EvaluateOne(*this, plus[k], above, k))
                EvaluateOne(*this, minus[k], below, k);
        return;
    }
    EvaluateBlock(plus, count, above);
    EvaluateBlock(minus, count, below);
    // The evaluations one at a time would have made, in their order: x - h only after a defined
    // x + h.
    long double sequence[2 * kBlockSize];
    std::int32_t reach[2 * kBlockSize];
    int made = 0;
    for (int k = 0; k < count; ++k) {
        sequence[made] = plus[k];
        reach[made++] = above.reach[k];
        if (!above.error[k]) {
            sequence[made] = minus[k];
            reach[made++] = below.reach[k];
        }
    }
    SettleAfterBlock(sequence, reach, made);
}

} // namespace curvix
