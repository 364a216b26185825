// Makes the program of each function by running its postfix code symbolically: for a function
// that keeps no state with the functions it calls built in, for any other in order, with its
// calls made as the postfix code makes them.

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

#include "engine/BlockProgram.h"
#include "engine/BuiltinMath.h"
#include "engine/Function.h"

namespace curvix {
namespace {

// Beyond this size lanes together gain little, and inlining must not blow up.
constexpr std::size_t kMaxInstructions = 1024;
// Items of code beyond which a program in order is not made: the postfix code runs, so that a
// huge definition costs no second copy of itself.
constexpr std::int32_t kMaxInOrderItems = 4096;
// Items of code a function with its callees inlined may run through: bounds the work of making
// one program, so that a long chain of calls is not inlined again for every function on it.
constexpr std::size_t kMaxInlinedItems = 2 * kMaxInstructions;

bool IsGlobal(const Variable* variable) {
    return variable->owner == &globalVars;
}

// What one function's code assigns and reads, found by running its stack of names.
struct Access {
    explicit Access(std::pmr::memory_resource* arena) : assigned(arena), read(arena) {}
    std::pmr::unordered_set<const Variable*> assigned;
    std::pmr::unordered_set<const Variable*> read;
};

Access AnalyseAccess(MathFunc& function, std::pmr::memory_resource* arena) {
    Access access(arena);
    // The position of each name on the stack, -1 for a value: four bytes an entry, as deep code
    // has an entry for most of its items. A deque: the stack is never copied while it grows.
    std::pmr::deque<std::int32_t> stack(arena);
    auto note = [&](std::pmr::unordered_set<const Variable*>& set) {
        if (stack.back() >= 0 && function.code[stack.back()].slot != nullptr)
            set.insert(function.code[stack.back()].slot);
        stack.pop_back();
    };
    for (std::int32_t i = 0; i < function.code.count; ++i) {
        const CFuncObj& item = function.code[i];
        if (item.kind != kindOperator) {
            stack.push_back(item.kind == kindName ? i : -1);
            continue;
        }
        // "=" takes the value, then the name it assigns, and leaves nothing.
        const std::uint8_t taken = IsKnownOperator(item.op) ? InfoOf(item.op).valuesTaken : 1;
        for (std::uint8_t k = 0; k < taken && !stack.empty(); ++k)
            note(item.op == opAssign && k == 1 ? access.assigned : access.read);
        if (item.op == opCall && item.callee != nullptr)
            access.assigned.insert(item.callee->XSlot());
        if (item.op != opAssign)
            stack.push_back(-1);
    }
    return access;
}

struct Analysis {
    std::pmr::memory_resource* arena; // of everything the build makes for its own use
    std::pmr::unordered_set<const Variable*> assignedAnywhere{arena};
    // The one function reading each variable that is read, null where several read it.
    std::pmr::unordered_map<const Variable*, const MathFunc*> readerOf{arena};
};

// How many items of code inlining each function runs through, counted up to just above the
// limit. A function that reaches a cycle of calls counts as above it, as recursion is never
// inlined: a function's size reads as above the limit while the search is inside it.
std::pmr::unordered_map<const MathFunc*, std::size_t>
InlinedSizes(const std::vector<MathFunc*>& functions, std::pmr::memory_resource* arena) {
    static constexpr std::size_t kTooLarge = kMaxInlinedItems + 1;
    auto add = [](std::size_t a, std::size_t b) { return std::min(kTooLarge, a + b); };
    std::pmr::unordered_map<const MathFunc*, std::size_t> sizes(arena);
    struct Frame {
        const MathFunc* function;
        std::int32_t next;
        std::size_t total;
    };
    std::pmr::vector<Frame> path(arena);
    auto open = [&](const MathFunc* function) {
        sizes[function] = kTooLarge;
        path.push_back({function, 0, static_cast<std::size_t>(function->code.count)});
    };
    for (const MathFunc* start : functions) {
        if (sizes.count(start) != 0)
            continue;
        open(start);
        while (!path.empty()) {
            Frame& frame = path.back();
            const CFuncObjList& code = frame.function->code;
            const MathFunc* unseen = nullptr;
            while (unseen == nullptr && frame.next < code.count) {
                const CFuncObj& item = code[frame.next++];
                if (item.kind != kindOperator || item.op != opCall || item.callee == nullptr)
                    continue;
                if (auto known = sizes.find(item.callee); known != sizes.end())
                    frame.total = add(frame.total, known->second);
                else
                    unseen = item.callee;
            }
            if (unseen != nullptr) {
                open(unseen);
                continue;
            }
            const Frame done = frame;
            path.pop_back();
            sizes[done.function] = done.total;
            if (!path.empty())
                path.back().total = add(path.back().total, done.total);
        }
    }
    return sizes;
}

// Runs the code of one function, and of the functions it calls, symbolically.
class BlockCompiler {
public:
    BlockCompiler(MathFunc& function, const Analysis& analysis, bool inOrder)
        : root(function), analysis(analysis), inOrder(inOrder) {}

    bool Compile(BlockProgram& program);

private:
    struct Symbol {
        Variable* name = nullptr; // an unresolved name
        BlockOperand value{};     // otherwise the value
    };

    bool Inline(MathFunc& function);
    bool Pop(Symbol& symbol);
    bool PopValue(BlockOperand& operand);
    bool Assign(const BlockOperand& value);
    bool Call(MathFunc& caller, MathFunc& callee, const BlockOperand& argument);
    std::int32_t Emit(BlockInstruction instruction, bool fails);
    void Store(Variable* variable, const BlockOperand& value) {
        Emit({.kind = BlockOpKind::Store, .a = value, .variable = variable}, false);
    }

    MathFunc& root;
    const Analysis& analysis;
    const bool inOrder; // calls made, not built in; every name read when its operator runs
    BlockProgram* program = nullptr;
    std::int32_t frame = 0;
    std::pmr::vector<Symbol> stack{analysis.arena};
    std::size_t stackBase = 0; // where the stack of the function being inlined starts
    // The values assigned so far.
    std::pmr::unordered_map<const Variable*, BlockOperand> current{analysis.arena};
    // The "y" of each function being inlined, its own variable: also which functions those are.
    std::pmr::unordered_set<const Variable*> inliningY{analysis.arena};
    std::int32_t failPoints = 0;
};

bool BlockCompiler::Pop(Symbol& symbol) {
    if (stack.size() <= stackBase)
        return false;
    symbol = stack.back();
    stack.pop_back();
    return true;
}

// A name is read when an operator takes it: its value assigned earlier in this evaluation, or
// the variable itself when nobody ever writes it.
bool BlockCompiler::PopValue(BlockOperand& operand) {
    Symbol symbol;
    if (!Pop(symbol))
        return false;
    if (symbol.name == nullptr) {
        operand = symbol.value;
        return true;
    }
    auto assigned = current.find(symbol.name);
    if (assigned != current.end()) {
        operand = assigned->second;
        return true;
    }
    operand = BlockOperand::ValueOf(symbol.name);
    if (inOrder)
        return true; // read when the instruction runs
    if (analysis.assignedAnywhere.count(symbol.name) != 0)
        return false;                         // it carries a value from an earlier evaluation
    return inliningY.count(symbol.name) == 0; // "y" is also written when an evaluation fails
}

std::int32_t BlockCompiler::Emit(BlockInstruction instruction, bool fails) {
    instruction.failPoint = fails ? failPoints++ : -1;
    instruction.frame = frame;
    const bool valued =
        instruction.kind != BlockOpKind::Store && instruction.kind != BlockOpKind::Fail;
    instruction.result = valued ? program->registerCount++ : -1;
    program->instructions.push_back(instruction);
    return instruction.result;
}

// "=", its value already taken.
bool BlockCompiler::Assign(const BlockOperand& value) {
    Symbol target;
    if (!Pop(target))
        return false;
    if (target.name == nullptr) {
        if (!inOrder)
            return false;
        Emit({.kind = BlockOpKind::Fail, .a = value}, true);
        return true;
    }
    if (!inOrder && IsGlobal(target.name)) {
        auto reader = analysis.readerOf.find(target.name);
        if (reader != analysis.readerOf.end() && reader->second != &root)
            return false; // another function would see its last value
    }
    // In order, a variable's value read later is the one stored, unless it would be read from
    // another variable that may change meanwhile.
    if (inOrder && value.kind == BlockOperand::VariableValue)
        current.erase(target.name);
    else
        current[target.name] = value;
    Store(target.name, value);
    return true;
}

// A call: made when the instruction runs in order, otherwise the callee built in.
bool BlockCompiler::Call(MathFunc& caller, MathFunc& callee, const BlockOperand& argument) {
    if (inOrder) {
        // The callee may change any global, never the caller's own variables: were it to call
        // the caller back, it would fail at once.
        std::erase_if(current, [](const auto& entry) { return IsGlobal(entry.first); });
        const BlockInstruction call{.kind = BlockOpKind::Call,
                                    .op = opCall,
                                    .a = argument,
                                    .variable = caller.YSlot(),
                                    .callee = &callee};
        stack.push_back({.value = BlockOperand::InRegister(Emit(call, true))});
        program->callsOut = true;
        return true;
    }
    current[callee.XSlot()] = argument;
    Store(callee.XSlot(), argument);
    program->callees.push_back({&callee, callee.code.count, callee.code.revision});
    const std::size_t callerBase = stackBase;
    const std::int32_t callerFrame = frame;
    stackBase = stack.size();
    frame = static_cast<std::int32_t>(program->frames.size());
    program->frames.push_back({callee.YSlot(), callerFrame});
    if (!Inline(callee))
        return false;
    stackBase = callerBase;
    frame = callerFrame;
    auto result = current.find(callee.YSlot());
    if (result == current.end())
        return false; // the callee never assigns "y": it reads its last value
    stack.push_back({.value = result->second});
    // Restoring the caller's "y" gives it the value it has now, and marks it set.
    Store(caller.YSlot(), BlockOperand::ValueOf(caller.YSlot()));
    return true;
}

bool BlockCompiler::Inline(MathFunc& function) {
    if (inliningY.count(function.YSlot()) != 0)
        return false; // recursion is undefined at every argument, with side effects
    if (function.code.count == 0)
        return false; // undefined everywhere: the postfix code answers at once
    inliningY.insert(function.YSlot());
    for (std::int32_t i = 0; i < function.code.count; ++i) {
        if (!inOrder && program->instructions.size() > kMaxInstructions)
            return false;
        const CFuncObj& item = function.code[i];
        if (item.kind == kindName) {
            if (item.slot == nullptr)
                return false;
            stack.push_back({.name = item.slot});
            continue;
        }
        if (item.kind != kindOperator) {
            stack.push_back({.value = BlockOperand::Number(item.value)});
            continue;
        }
        BlockInstruction instruction{};
        instruction.op = item.op;
        if (!PopValue(instruction.a))
            return false;
        const BlockOperand& a = instruction.a;
        switch (item.op) {
        case opAssign:
            if (!Assign(a))
                return false;
            continue;
        case opCall:
            if (item.callee == nullptr || !Call(function, *item.callee, a))
                return false;
            continue;
        case opNegate:
            if (a.kind == BlockOperand::Constant) {
                // Negation is exact: x^-2 written x^(-2) gets its constant exponent.
                stack.push_back({.value = BlockOperand::Number(-a.constant)});
                continue;
            }
            break;
        case opPower:
            instruction.kind = BlockOpKind::Power;
            if (a.kind == BlockOperand::Constant && a.constant != 0 && IsWhole(a.constant) &&
                std::fabs(a.constant) <= 64)
                instruction.kind = BlockOpKind::PowerInteger;
            break;
        default:
            if (!IsKnownOperator(item.op))
                return false;
            break;
        }
        if (InfoOf(item.op).valuesTaken == 2 && !PopValue(instruction.b))
            return false;
        const std::int32_t result = Emit(instruction, InfoOf(item.op).canFail);
        stack.push_back({.value = BlockOperand::InRegister(result)});
    }
    if (stack.size() != stackBase)
        return false;
    inliningY.erase(function.YSlot());
    return true;
}

bool BlockCompiler::Compile(BlockProgram& target) {
    program = &target;
    program->keepsState = inOrder;
    program->x = root.XSlot();
    program->frames.push_back({root.YSlot(), -1});
    // About an instruction per two items of the root's code, at most a stack entry per item.
    program->instructions.reserve(static_cast<std::size_t>(root.code.count / 2));
    stack.reserve(static_cast<std::size_t>(root.code.count));
    current[root.XSlot()] = BlockOperand::InRegister(program->registerCount++); // register 0: x
    if (!Inline(root))
        return false;
    if (inOrder)
        return true;
    // Never assigned, "y" keeps its value, unless a failure zeroes it.
    auto y = current.find(root.YSlot());
    if (y == current.end() && failPoints > 0)
        return false;
    program->y = y != current.end() ? y->second : BlockOperand::ValueOf(root.YSlot());
    return program->instructions.size() <= kMaxInstructions;
}

// Which instructions the lanes together need (for the value and the failures), and which running
// in order needs (for the stores, the calls and the failures).
std::vector<bool> Needed(const BlockProgram& program, bool inOrder) {
    std::vector<bool> live(static_cast<std::size_t>(program.registerCount), false);
    std::vector<bool> needed(program.instructions.size(), false);
    auto mark = [&](const BlockOperand& operand) {
        if (operand.kind == BlockOperand::Register)
            live[static_cast<std::size_t>(operand.reg)] = true;
    };
    if (!inOrder)
        mark(program.y);
    for (std::size_t i = program.instructions.size(); i-- > 0;) {
        const BlockInstruction& instruction = program.instructions[i];
        const bool effect = instruction.failPoint >= 0 || (inOrder && instruction.result < 0);
        if (effect ||
            (instruction.result >= 0 && live[static_cast<std::size_t>(instruction.result)])) {
            needed[i] = true;
            mark(instruction.a);
            mark(instruction.b);
        }
    }
    return needed;
}

void RemoveDeadInstructions(BlockProgram& program) {
    const std::vector<bool> inOrder = Needed(program, true);
    const std::vector<bool> lanes = program.keepsState ? inOrder : Needed(program, false);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < program.instructions.size(); ++i) {
        if (!inOrder[i] && !lanes[i])
            continue;
        program.instructions[kept] = program.instructions[i];
        program.instructions[kept++].lanes = lanes[i];
    }
    program.instructions.resize(kept);
}

} // namespace

void BuildBlockPrograms() {
    if (functionRegistry == nullptr)
        return;
    // What a build makes for its own use comes from one arena, given back whole when it ends: a
    // build runs at every edit, and would otherwise allocate for every variable and name it meets.
    std::pmr::monotonic_buffer_resource arena(16 * 1024);
    Analysis analysis{&arena};
    for (MathFunc* function : *functionRegistry) {
        const Access access = AnalyseAccess(*function, &arena);
        analysis.assignedAnywhere.insert(access.assigned.begin(), access.assigned.end());
        for (const Variable* variable : access.read)
            if (auto [entry, first] = analysis.readerOf.emplace(variable, function); !first)
                entry->second = nullptr;
    }
    const auto inlinedSizes = InlinedSizes(*functionRegistry, &arena);
    for (MathFunc* function : *functionRegistry) {
        std::unique_ptr<BlockProgram> program;
        for (bool inOrder : {false, true}) {
            if (program != nullptr || function->code.count == 0 ||
                (inOrder ? function->code.count > kMaxInOrderItems
                         : inlinedSizes.at(function) > kMaxInlinedItems))
                continue;
            program = std::make_unique<BlockProgram>();
            if (!BlockCompiler(*function, analysis, inOrder).Compile(*program))
                program = nullptr;
        }
        if (program != nullptr) {
            RemoveDeadInstructions(*program);
            program->builtFromCount = function->code.count;
            program->builtFromRevision = function->code.revision;
        }
        function->SetBlockProgram(std::move(program));
    }
}

} // namespace curvix
