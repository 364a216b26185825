// Turns a function's postfix code into its column program by running the calculation stack
// symbolically: names stay names until an operator takes them, exactly as at run time.

#include <cmath>

#include "engine/BuiltinMath.h"
#include "engine/ColumnProgram.h"
#include "engine/Function.h"

namespace curvix {
namespace {

constexpr std::int32_t kLargestColumnProgram = 1 << 16;

struct Symbol {
    enum Kind : std::uint8_t { Name, Value, Accumulator } kind;
    Variable* name = nullptr;           // Name
    const long double* value = nullptr; // Value: a number of the code or a temporary
    bool constant = false;              // Value: a number of the code
};

// The accumulator-relative form of each binary operator code: [0] with the accumulator on the
// left, [1] on the right.
bool BinaryKinds(std::uint8_t op, ColumnOpKind kinds[2]) {
    switch (op) {
    case opAdd:
        kinds[0] = ColumnOpKind::Add, kinds[1] = ColumnOpKind::ReverseAdd;
        return true;
    case opSubtract:
        kinds[0] = ColumnOpKind::Subtract, kinds[1] = ColumnOpKind::ReverseSubtract;
        return true;
    case opMultiply:
        kinds[0] = ColumnOpKind::Multiply, kinds[1] = ColumnOpKind::ReverseMultiply;
        return true;
    case opDivide:
        kinds[0] = ColumnOpKind::Divide, kinds[1] = ColumnOpKind::ReverseDivide;
        return true;
    case opPower:
        kinds[0] = ColumnOpKind::Power, kinds[1] = ColumnOpKind::ReversePower;
        return true;
    case opAtan2:
        kinds[0] = ColumnOpKind::Atan2, kinds[1] = ColumnOpKind::ReverseAtan2;
        return true;
    default:
        return false;
    }
}

class ColumnBuilder {
public:
    ColumnBuilder(MathFunc& function, ColumnProgram& program)
        : function(function), program(program) {}

    bool Build();

private:
    bool Pop(Symbol& symbol) {
        if (stack.empty())
            return false;
        symbol = stack.back();
        stack.pop_back();
        if (accumulatorAt == stack.size())
            accumulatorAt = kNoAccumulator;
        return true;
    }
    void PushAccumulator() {
        accumulatorAt = stack.size();
        stack.push_back(Symbol{Symbol::Accumulator, nullptr, nullptr});
    }
    static const long double* Address(const Symbol& symbol) {
        return symbol.kind == Symbol::Name ? &symbol.name->value : symbol.value;
    }
    void Emit(ColumnInstruction instruction) { program.instructions.push_back(instruction); }
    // The accumulator is about to take a new value: a value still waiting in it moves to a
    // temporary first.
    void FreeAccumulator() {
        if (accumulatorAt == kNoAccumulator)
            return;
        ColumnInstruction store{};
        store.kind = ColumnOpKind::Store;
        store.out = &program.temporaries.emplace_back(0.0L);
        Emit(store);
        Symbol& symbol = stack[accumulatorAt];
        symbol.kind = Symbol::Value;
        symbol.value = store.out;
        accumulatorAt = kNoAccumulator;
    }
    // Puts operand a into the accumulator unless it is there already.
    void Load(const Symbol& a) {
        if (a.kind == Symbol::Accumulator)
            return;
        FreeAccumulator();
        // A variable read right after it was assigned is still in the accumulator.
        if (a.kind == Symbol::Name && !program.instructions.empty() &&
            program.instructions.back().kind == ColumnOpKind::Assign &&
            program.instructions.back().variable == a.name)
            return;
        ColumnInstruction load{};
        load.kind = ColumnOpKind::Load;
        load.operand = Address(a);
        load.constantOperand = a.constant;
        Emit(load);
    }
    bool Binary(std::uint8_t op, const Symbol& a, const Symbol& b, const CFuncObj& previous);

    MathFunc& function;
    ColumnProgram& program;
    std::vector<Symbol> stack;
    // Where the one value that lives in the accumulator waits on the stack, if one does: every
    // other value has been moved to a temporary or is a leaf.
    static constexpr std::size_t kNoAccumulator = static_cast<std::size_t>(-1);
    std::size_t accumulatorAt = kNoAccumulator;
};

// a is the right operand, on top of the stack: always the accumulator or a leaf, because the
// value computed last is the one on top.
bool ColumnBuilder::Binary(std::uint8_t op, const Symbol& a, const Symbol& b,
                           const CFuncObj& previous) {
    ColumnOpKind kinds[2];
    if (!BinaryKinds(op, kinds))
        return false;
    ColumnInstruction instruction{};
    if (a.kind == Symbol::Accumulator) {
        instruction.kind = kinds[1];
        instruction.operand = Address(b);
        instruction.constantOperand = b.constant;
        Emit(instruction);
        return true;
    }
    Load(b);
    instruction.kind = kinds[0];
    instruction.operand = Address(a);
    instruction.constantOperand = a.constant;
    // A number of the code right before "^" is its exponent, known now.
    if (op == opPower && a.kind == Symbol::Value && previous.kind == kindNumber &&
        previous.value != 0 && IsWhole(previous.value) &&
        std::fabs(previous.value) <= 2147483647.0L) {
        instruction.exponentBits = WholeMagnitude(previous.value);
        instruction.negativeExponent = previous.value < 0;
        instruction.kind = instruction.exponentBits == 2 && !instruction.negativeExponent
                               ? ColumnOpKind::PowerSquare
                               : ColumnOpKind::PowerInteger;
    }
    Emit(instruction);
    return true;
}

bool ColumnBuilder::Build() {
    const CFuncObjList& code = function.code;
    for (std::int32_t i = 0; i < code.count; ++i) {
        const CFuncObj& item = code[i];
        if (item.kind != kindOperator) {
            if (item.kind == kindName) {
                if (item.slot == nullptr)
                    return false;
                stack.push_back(Symbol{Symbol::Name, item.slot, nullptr});
            } else {
                const long double* number = &program.temporaries.emplace_back(item.value);
                stack.push_back(Symbol{Symbol::Value, nullptr, number, true});
            }
            continue;
        }
        Symbol a;
        if (!Pop(a))
            return false;
        switch (item.op) {
        case opAssign: {
            Symbol target;
            if (!Pop(target))
                return false;
            ColumnInstruction instruction{};
            if (target.kind != Symbol::Name) {
                instruction.kind = ColumnOpKind::Fail;
            } else {
                Load(a);
                instruction.kind = ColumnOpKind::Assign;
                instruction.variable = target.name;
            }
            Emit(instruction);
            continue;
        }
        case opAdd:
        case opSubtract:
        case opMultiply:
        case opDivide:
        case opPower:
        case opAtan2: {
            Symbol b;
            if (!Pop(b) || !Binary(item.op, a, b, code[i - 1]))
                return false;
            break;
        }
        case opSquare:
        case opNegate:
        case opCall: {
            Load(a);
            ColumnInstruction instruction{};
            if (item.op == opSquare) {
                instruction.kind = ColumnOpKind::Square;
            } else if (item.op == opNegate) {
                instruction.kind = ColumnOpKind::Negate;
            } else {
                if (item.callee == nullptr)
                    return false;
                instruction.kind = ColumnOpKind::Call;
                instruction.callee = item.callee;
                instruction.calleeX = item.callee->XSlot();
                instruction.calleeY = item.callee->YSlot();
            }
            Emit(instruction);
            break;
        }
        default: {
            if (item.op < opSin || item.op > opLastBuiltin)
                return false; // the postfix evaluator reports it
            Load(a);
            ColumnInstruction instruction{};
            instruction.kind = ColumnOpKind::Builtin;
            instruction.builtin = item.op;
            Emit(instruction);
            break;
        }
        }
        PushAccumulator();
    }
    return stack.empty();
}

} // namespace

void BuildColumnProgram(MathFunc& function, ColumnProgram& program) {
    program.instructions = {};
    program.temporaries = {};
    program.builtFromCount = -1;
    program.native = nullptr;
    program.nativeTried = false;
    // An instruction takes several times the memory of an item: a huge definition runs its items.
    if (function.code.count > kLargestColumnProgram)
        return;
    // At most about one instruction per item: reserved at once, a long program is never copied
    // while it grows, and the pages it does not reach are never touched.
    program.instructions.reserve(static_cast<std::size_t>(function.code.count));
    ColumnBuilder builder(function, program);
    if (!builder.Build()) {
        program.instructions.clear();
        return;
    }
    program.builtFromCount = function.code.count;
    program.builtFromRevision = function.code.revision;
}

} // namespace curvix
