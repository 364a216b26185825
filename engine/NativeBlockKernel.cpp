// Translates a program into x87 machine code, lane by lane (see NativeBlockKernel.h).

#include "engine/NativeBlockKernel.h"

#if defined(__x86_64__) && __has_include(<xbyak/xbyak.h>)
#define CURVIX_NATIVE_KERNELS 1
#include <sys/mman.h>
#include <xbyak/xbyak.h>
#endif

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/BlockProgram.h"
#include "engine/Function.h"
#include "engine/OperatorTable.h"

namespace curvix {
namespace {

bool kernelsEnabled = true;

#ifndef CURVIX_NATIVE_KERNELS

std::shared_ptr<NativeBlockKernel> Translate(const BlockProgram&, bool) {
    return nullptr;
}

#else

constexpr std::int32_t kCompleted = std::numeric_limits<std::int32_t>::max();
constexpr int kStackSize = 8;   // registers of the x87 unit
constexpr int kValueBytes = 10; // the bytes of an 80-bit value
constexpr int kSlotBytes = 16;  // sizeof(long double)
static_assert(sizeof(long double) == kSlotBytes);
static_assert(std::is_standard_layout_v<Variable>);
// Where a variable's flag "set" lies from its value.
constexpr std::int32_t kSetFlag = offsetof(Variable, isSet) - offsetof(Variable, value);

// Raised while translating a program that the unit cannot run by itself.
struct NotTranslatable {};

// Executable memory is kept when its kernel goes, for the next kernel of that size: mapping fresh
// pages, faulting them in and unmapping them costs more than generating a small kernel. It never
// holds more than the kernels once held at the same time. Sizes are powers of two, kept apart by
// their logarithm, and the idle mappings of a size are a list through their own headers: taking
// memory and giving it back cost the same however many kernels there are.
class KernelMemory final : public Xbyak::Allocator {
public:
    std::uint8_t* alloc(std::size_t size) override {
        const auto sizeClass = static_cast<std::uint8_t>(
            std::countr_zero(std::bit_ceil(std::max<std::size_t>(size + sizeof(Header), 4096))));
        if (Header* idle = idleBySize[sizeClass]) {
            idleBySize[sizeClass] = idle->nextIdle;
            return reinterpret_cast<std::uint8_t*>(idle + 1);
        }
        void* fresh = mmap(nullptr, std::size_t{1} << sizeClass, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED)
            return nullptr; // no kernel
        return reinterpret_cast<std::uint8_t*>(new (fresh) Header{sizeClass, nullptr} + 1);
    }
    // Called from the kernel's destructor, with its memory writable again: it allocates nothing.
    void free(std::uint8_t* code) override {
        Header* header = std::launder(reinterpret_cast<Header*>(code) - 1);
        header->nextIdle = idleBySize[header->sizeClass];
        idleBySize[header->sizeClass] = header;
    }

private:
    // At the start of a mapping, in the page of the code, which the code's protection covers.
    struct alignas(16) Header {
        std::uint8_t sizeClass;
        Header* nextIdle;
    };
    std::array<Header*, 64> idleBySize{};
};

// Never destroyed: the kernels of functions that outlive every other static give it memory back.
KernelMemory& Memory() {
    static KernelMemory& memory = *new KernelMemory;
    return memory;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, kValueBytes) == 0;
}

// A constant that a double holds exactly can be the operand in memory of the arithmetic
// instructions, which read only 32- and 64-bit numbers.
bool HeldByDouble(const BlockOperand& operand) {
    return operand.kind == BlockOperand::Constant && !std::isnan(operand.constant) &&
           SameBits(static_cast<double>(operand.constant), operand.constant);
}

// The way out to C++ for a variable assigned for the first time, entered with the unit's stack
// empty.
void AssignFrom(Variable* variable, const long double* value) {
    UserVars::Assign(variable, *value);
}

// Register use: the data cells at rbx, which survives the calls out, with rsp 16-byte aligned for
// them. With the lanes together: the lane's argument pointer rdi, value pointer rsi, error
// pointer rdx, reach pointer rcx, the lanes left in r8d, the lane's reach in r10d and the
// undefined lanes counted in r11d; a program that squares keeps an infinity at the bottom of the
// x87 stack for the whole kernel, to test squares against it without a load. In order, a failure
// jumps with its frame in eax to the chain that frees the registers in use.
class KernelCode final : public NativeBlockKernel, private Xbyak::CodeGenerator {
public:
    // The longest instruction, a power by a large whole number, takes about 220 bytes; a program
    // that needed more would only lose its kernel.
    KernelCode(const BlockProgram& program, bool inOrder)
        : Xbyak::CodeGenerator(512 + 256 * program.instructions.size(), Xbyak::DontSetProtectRWE,
                               &Memory()),
          program(program), inOrder(inOrder) {
        CountUses();
        // Every cell is made before the code so that the data never moves: an infinity, up to
        // two constants per instruction, and the value and a zero, first so that the first few
        // take one-byte displacements, then a scratch cell per register, and the unit's stack and
        // two operands saved over a call out.
        scratchStart = 3 + 2 * program.instructions.size();
        savedStart = scratchStart + static_cast<std::size_t>(program.registerCount);
        cells.resize(savedStart + kStackSize + 2);
        infinity = ConstantCell(std::numeric_limits<double>::infinity());
        Generate();
        if (!inOrder)
            entry = getCode<Entry>();
        setProtectModeRE();
    }

    using Emitter = void (KernelCode::*)(const BlockInstruction&);

    // The code of each operator that the unit computes itself; every row of the operator table
    // that says so has one (checked below).
    static constexpr std::array<Emitter, opLastBuiltin + 1> Emitters() {
        std::array<Emitter, opLastBuiltin + 1> emitters{};
        emitters[opAdd] = emitters[opSubtract] = emitters[opMultiply] = &KernelCode::Arithmetic;
        emitters[opDivide] = &KernelCode::Divide;
        emitters[opPower] = &KernelCode::WholePower;
        emitters[opSquare] = emitters[opNegate] = emitters[opAbs] = &KernelCode::OneInstruction;
        emitters[opSqrt] = &KernelCode::SquareRoot;
        return emitters;
    }

private:
    // ---- the program's shape --------------------------------------------------------------

    bool Runs(const BlockInstruction& instruction) const { return inOrder || instruction.lanes; }

    // The left operand b is read by the operators that take two values.
    static bool ReadsB(const BlockInstruction& instruction) {
        return InfoOf(instruction.op).valuesTaken == 2;
    }

    // Which values are computed where they are used: those used once, and in order only where
    // no store or call lies between, so that every variable is read and every failure found
    // where the interpreter does.
    void CountUses() {
        const auto registers = static_cast<std::size_t>(program.registerCount);
        uses.assign(registers, 0);
        producers.assign(registers, nullptr);
        // In order, the stores and calls so far where each value is made and where it is read.
        int effects = 0;
        std::vector<int> effectsWhenMade(registers, 0), effectsWhenRead(registers, 0);
        auto use = [&](const BlockOperand& operand) {
            if (operand.kind == BlockOperand::Register) {
                ++uses[static_cast<std::size_t>(operand.reg)];
                effectsWhenRead[static_cast<std::size_t>(operand.reg)] = effects;
            }
        };
        for (const BlockInstruction& instruction : program.instructions) {
            if (!Runs(instruction))
                continue;
            if (instruction.kind == BlockOpKind::PowerInteger && !inOrder)
                keepsInfinity = true;
            if (instruction.kind == BlockOpKind::Store && instruction.variable == program.x)
                copiesArgument = true;
            // A failing assignment never reads its value; a power by a constant has the constant
            // exponent in place of a, which no register holds.
            if (instruction.kind != BlockOpKind::Fail)
                use(instruction.a);
            if (ReadsB(instruction))
                use(instruction.b);
            if (inOrder && (instruction.result < 0 || instruction.kind == BlockOpKind::Call))
                ++effects;
            if (instruction.result >= 0) {
                producers[static_cast<std::size_t>(instruction.result)] = &instruction;
                effectsWhenMade[static_cast<std::size_t>(instruction.result)] = effects;
            }
        }
        if (!inOrder)
            use(program.y);
        // A call's value is never computed at its use: the call is an effect itself.
        computedAtUse.assign(registers, false);
        for (std::size_t reg = 1; reg < registers; ++reg)
            computedAtUse[reg] = uses[reg] == 1 && producers[reg] != nullptr &&
                                 producers[reg]->kind != BlockOpKind::Call &&
                                 effectsWhenRead[reg] == effectsWhenMade[reg];
    }

    // ---- data cells -------------------------------------------------------------------------

    static std::int32_t Displacement(std::size_t cell) {
        return static_cast<std::int32_t>(cell * kSlotBytes);
    }
    std::int32_t ScratchCell(std::int32_t reg) const {
        return Displacement(scratchStart + static_cast<std::size_t>(reg));
    }
    // Where the unit's stack entry i waits over a call out, and the operands of the call.
    std::int32_t SavedCell(int i) const {
        return Displacement(savedStart + static_cast<std::size_t>(i));
    }
    std::int32_t OperandCell(int i) const { return SavedCell(kStackSize + i); }
    // The reserve of constants always suffices, and is checked so that a miscount can only cost
    // the kernel, never memory.
    template <typename Number> std::int32_t ConstantCell(Number value) {
        if (nextCell == scratchStart)
            throw NotTranslatable{};
        std::memcpy(&cells[nextCell], &value, sizeof value);
        return Displacement(nextCell++);
    }

    // ---- the x87 register stack -------------------------------------------------------------

    void Push() {
        ++depth;
        if (depth > kStackSize)
            throw NotTranslatable{};
    }
    void Pop(int count = 1) { depth -= count; }

    // The 80-bit load (DB /5) and store with pop (DB /7) at [base + displacement], which the
    // assembler does not spell; base is one of rax to rdi but rsp, which need neither a prefix nor
    // an index byte.
    void Extended(int operation, const Xbyak::Reg64& base, std::int32_t displacement) {
        db(0xDB);
        db(0x80 | (operation << 3) | (base.getIdx() & 7));
        dd(static_cast<std::uint32_t>(displacement));
    }
    void LoadExtended(const Xbyak::Reg64& base, std::int32_t displacement) {
        Extended(5, base, displacement);
        Push();
    }
    void StoreExtended(const Xbyak::Reg64& base, std::int32_t displacement) {
        Extended(7, base, displacement);
        Pop();
    }
    void Discard() {
        fstp(st0);
        Pop();
    }

    // A place ahead: where each of up to four jumps to it ends, 0 for none, patched in when the
    // code gets there, as the assembler's labels would allocate in every kernel.
    using Ahead = std::array<std::size_t, 4>;
    void Jump(Ahead& to, void (Xbyak::CodeGenerator::*jump)(const void*) = nullptr) {
        const auto used = to.size() - static_cast<std::size_t>(std::ranges::count(to, 0));
        if (used == to.size())
            throw NotTranslatable{}; // the interpreter runs the program instead
        jump != nullptr ? (this->*jump)(getCurr()) : jmp(getCurr(), T_NEAR);
        to[used] = getSize();
    }
    void Land(const Ahead& at) {
        for (const std::size_t end : at)
            if (end != 0)
                rewrite(end - 4, getSize() - end, 4);
    }

    // The instruction fails here, with values of the unit's stack above the depth the code keeps
    // count of still to free: in order the evaluation ends; with the lanes together the lane
    // goes on with 0 in their place, and its reach becomes the failure point if that is earlier:
    // evaluating one argument at a time stops at the first failure in the order of the
    // statements, and the block computes past it.
    void Failed(const BlockInstruction& instruction, int values) {
        if (inOrder) {
            mov(eax, instruction.frame);
            jmp(failures[depth], T_NEAR);
            return;
        }
        for (int i = 0; i < values; ++i)
            fstp(st0);
        fldz();
        mov(eax, instruction.failPoint);
        cmp(eax, r10d);
        cmovl(r10d, eax);
    }

    // Sets the flags as 0, or an infinity, against st(0), unordered for a NaN. With the lanes
    // together the infinity is the one kept below everything the lane has pushed.
    void CompareTopWith(bool infinite) {
        if (infinite && keepsInfinity) {
            fucomi(st0, Xbyak::Fpu(depth - 1));
            return;
        }
        if (infinite)
            fld(qword[rbx + infinity]);
        else
            fldz();
        Push();
        fucomip(st1);
        Pop();
    }

    // Jumps when st(index) is an infinity or a NaN; leaves the stack as it was.
    void JumpIfNotFinite(int index, Ahead& target) {
        fld(Xbyak::Fpu(index));
        Push();
        fabs();
        CompareTopWith(true);
        Discard(); // the flags stay
        Jump(target, &CodeGenerator::jp);
        Jump(target, &CodeGenerator::je);
    }

    // Calls function(first, the operand cells), its operands the top values of the unit's stack,
    // with the rest of the stack saved, as the call needs it empty.
    template <typename Function>
    void CallWithStackSaved(Function* function, const void* first, int operands) {
        for (int i = 0; i < operands; ++i)
            StoreExtended(rbx, OperandCell(i));
        const int values = depth;
        for (int i = 0; i < values; ++i)
            StoreExtended(rbx, SavedCell(i));
        mov(rdi, reinterpret_cast<std::uintptr_t>(first));
        lea(rsi, ptr[rbx + OperandCell(0)]);
        mov(rax, reinterpret_cast<std::uintptr_t>(function));
        call(rax);
        for (int i = values; i-- > 0;)
            LoadExtended(rbx, SavedCell(i));
    }

    // ---- values -----------------------------------------------------------------------------

    void Value(const BlockOperand& operand) {
        switch (operand.kind) {
        case BlockOperand::Register:
            if (operand.reg == 0 && !inOrder) {
                LoadExtended(rdi, 0);
            } else if (operand.reg == 0 && !copiesArgument) {
                Value(BlockOperand::ValueOf(program.x));
            } else if (operand.reg == pending) {
                TakePending();
            } else if (computedAtUse[static_cast<std::size_t>(operand.reg)]) {
                Compute(*producers[static_cast<std::size_t>(operand.reg)]);
            } else {
                LoadExtended(rbx, ScratchCell(operand.reg));
            }
            return;
        case BlockOperand::Constant:
            if (SameBits(operand.constant, 0.0L)) {
                fldz();
                Push();
            } else if (SameBits(operand.constant, 1.0L)) {
                fld1();
                Push();
            } else {
                LoadExtended(rbx, ConstantCell(operand.constant));
            }
            return;
        case BlockOperand::VariableValue:
            mov(rax, reinterpret_cast<std::uintptr_t>(&operand.variable->value));
            LoadExtended(rax, 0);
            return;
        }
    }

    // In order, a value that several operations read waits on the unit's stack, where it was
    // computed, rather than in its scratch cell, as long as no other value waits there: storing
    // it and loading it back straight away costs far more than copying it within the unit.
    void TakePending() {
        if (depth == pendingAt && pendingUses == 1) {
            pending = kNoRegister; // the reader takes it as it is
            return;
        }
        fld(Xbyak::Fpu(depth - pendingAt));
        Push();
        --pendingUses;
    }
    void DropSpentPending() {
        if (pending != kNoRegister && pendingUses == 0 && depth == pendingAt) {
            Discard();
            pending = kNoRegister;
        }
    }

    // ---- operations -------------------------------------------------------------------------

    // The unit computes an instruction itself where its operator's row says so; a power only by a
    // constant whole exponent, which the program builder tells apart.
    void Compute(const BlockInstruction& instruction) {
        if (instruction.kind != BlockOpKind::Power && InfoOf(instruction.op).inlineInMachineCode)
            (this->*Emitters()[instruction.op])(instruction);
        else
            CallOut(instruction);
    }

    // The interpreter's own step, with the unit's stack saved over it: in order only.
    void CallOut(const BlockInstruction& instruction) {
        if (!inOrder)
            throw NotTranslatable{};
        const bool binary = ReadsB(instruction);
        if (binary)
            Value(instruction.b);
        Value(instruction.a);
        CallWithStackSaved(&curvix::CallOut, &instruction, binary ? 2 : 1);
        test(al, al);
        mov(eax, instruction.frame); // a failure's frame, as Failed gives it; the flags stay
        jz(failures[depth]);
        LoadExtended(rbx, OperandCell(0));
    }

    // The variable takes the value on top of the unit's stack, through its store where it is
    // not set yet, which marks it set.
    void Store(const BlockInstruction& instruction) {
        // A variable taking its own value only becomes set.
        const bool own = instruction.a.kind == BlockOperand::VariableValue &&
                         instruction.a.variable == instruction.variable;
        if (!own)
            Value(instruction.a);
        Ahead firstTime{}, done{};
        mov(rax, reinterpret_cast<std::uintptr_t>(&instruction.variable->value));
        cmp(byte[rax + kSetFlag], 0);
        Jump(firstTime, &CodeGenerator::je);
        if (!own)
            StoreExtended(rax, 0);
        Jump(done);
        Land(firstTime);
        if (own)
            LoadExtended(rax, 0);
        else
            Push(); // not stored on this way
        CallWithStackSaved(&AssignFrom, instruction.variable, 1);
        Land(done);
    }

    // b op a, where a constant that a double holds is the operand in memory: addition and
    // multiplication give the same bits in either order when the constant is no NaN, and a
    // subtraction from it is the reverse one.
    void Arithmetic(const BlockInstruction& instruction) {
        const std::uint8_t op = instruction.op;
        const bool right = HeldByDouble(instruction.a);
        if (right || HeldByDouble(instruction.b)) {
            Value(right ? instruction.b : instruction.a);
            const long double constant = right ? instruction.a.constant : instruction.b.constant;
            const Xbyak::Address operand = qword[rbx + ConstantCell(static_cast<double>(constant))];
            if (op == opAdd)
                fadd(operand);
            else if (op == opMultiply)
                fmul(operand);
            else if (right)
                fsub(operand);
            else
                fsubr(operand);
            return;
        }
        Value(instruction.b);
        Value(instruction.a);
        if (op == opAdd)
            faddp();
        else if (op == opSubtract)
            fsubp(); // st(1) - st(0)
        else
            fmulp();
        Pop();
    }

    // b / a, undefined where a is 0.
    void Divide(const BlockInstruction& instruction) {
        Value(instruction.b);
        if (HeldByDouble(instruction.a) && instruction.a.constant != 0) {
            fdiv(qword[rbx + ConstantCell(static_cast<double>(instruction.a.constant))]);
            return;
        }
        Value(instruction.a);
        Ahead divide{}, done{};
        CompareTopWith(false); // unordered for a NaN divisor, which divides
        Jump(divide, &CodeGenerator::jp);
        Jump(divide, &CodeGenerator::jne);
        Failed(instruction, 2);
        Jump(done);
        Land(divide);
        fdivp(); // st(1) / st(0)
        Land(done);
        Pop();
    }

    // a * a, -a and |a|, each one instruction of the unit.
    void OneInstruction(const BlockInstruction& instruction) {
        Value(instruction.a);
        if (instruction.op == opSquare)
            fmul(st0, st0);
        else if (instruction.op == opNegate)
            fchs();
        else
            fabs();
    }

    // Undefined where a is not at least 0, a NaN included.
    void SquareRoot(const BlockInstruction& instruction) {
        Value(instruction.a);
        Ahead fail{}, done{};
        CompareTopWith(false);
        Jump(fail, &CodeGenerator::jp);
        Jump(fail, &CodeGenerator::ja); // 0 > a
        fsqrt();
        Jump(done);
        Land(fail);
        Failed(instruction, 1);
        Land(done);
    }

    // b * b, undefined where a finite b overflows.
    void SquarePower(const BlockInstruction& instruction) {
        Value(instruction.b);
        Ahead finite{}, done{};
        fld(st0);
        Push();
        fmul(st0, st0);
        CompareTopWith(true); // only an infinite square can be an overflow
        Jump(finite, &CodeGenerator::jne);
        Jump(finite, &CodeGenerator::jp);
        JumpIfNotFinite(1, finite); // an infinite base has its infinite square
        Failed(instruction, 2);
        Jump(done);
        Land(finite);
        fstp(st1);
        Land(done);
        Pop();
    }

    // b ^ n for a constant whole n: the products of repeated squaring, the square not taken past
    // the last bit, then the reciprocal for a negative n. Undefined where a finite base gives a
    // product or a reciprocal that is not finite, which a zero base does for a negative n.
    void WholePower(const BlockInstruction& instruction) {
        const auto exponent = static_cast<std::int32_t>(instruction.a.constant);
        if (exponent == 2) {
            SquarePower(instruction);
            return;
        }
        const bool negative = exponent < 0;
        auto bits = static_cast<std::uint32_t>(negative ? -exponent : exponent);
        Value(instruction.b);
        // 0 to a positive power is +0, where the products would keep the sign of a base of -0;
        // adding +0 changes no other base.
        if (!negative)
            fadd(qword[rbx + ConstantCell(0.0)]);
        Ahead fail{}, keep{}, done{};
        fld(st0);
        Push();
        fld1(); // [power, square, base]
        Push();
        for (;;) {
            if (bits & 1U)
                fmul(st0, st1);
            bits >>= 1;
            if (bits == 0)
                break;
            fxch(st1);
            fmul(st0, st0);
            fxch(st1);
        }
        fstp(st1); // [power, base]
        Pop();
        if (negative) {
            fld1();
            Push();
            fdiv(st0, st1); // [value, power, base]
        }
        const int baseIndex = negative ? 2 : 1;
        JumpIfNotFinite(baseIndex, keep);
        JumpIfNotFinite(baseIndex - 1, fail);
        if (negative)
            JumpIfNotFinite(0, fail);
        Jump(keep);

        Land(fail);
        Failed(instruction, baseIndex + 1);
        Jump(done);

        Land(keep);
        // Only the value stays.
        fstp(Xbyak::Fpu(baseIndex));
        if (negative)
            fstp(st0);
        Pop(baseIndex);
        Land(done);
    }

    // ---- the kernel -------------------------------------------------------------------------

    void Generate() {
        if (inOrder) {
            FailureExits(); // first, so that every failure jumps back to a known address
            align(32);      // as the lane loop, for one speed whatever the exits take
            inOrderEntry = getCurr<InOrderEntry>();
        }
        push(rbx);
        mov(rbx, reinterpret_cast<std::uintptr_t>(cells.data()));
        if (keepsInfinity) {
            fld(qword[rbx + infinity]);
            Push();
        }
        if (inOrder)
            Evaluation();
        else
            LaneLoop();
        if (keepsInfinity)
            Discard();
        pop(rbx);
        ret();
    }

    void Statements() {
        for (const BlockInstruction& instruction : program.instructions) {
            DropSpentPending();
            if (!Runs(instruction))
                continue;
            if (instruction.kind == BlockOpKind::Store) {
                Store(instruction);
                continue;
            }
            if (instruction.kind == BlockOpKind::Fail) {
                Failed(instruction, 0);
                continue;
            }
            const auto result = static_cast<std::size_t>(instruction.result);
            if (computedAtUse[result])
                continue; // computed where it is read
            Compute(instruction);
            if (uses[result] == 0) {
                Discard(); // computed for its failure or its call only
            } else if (inOrder && pending == kNoRegister) {
                pending = instruction.result;
                pendingUses = uses[result];
                pendingAt = depth;
            } else {
                StoreExtended(rbx, ScratchCell(instruction.result));
            }
        }
        DropSpentPending();
    }

    void LaneLoop() {
        Ahead none{};
        xor_(r11d, r11d);
        test(r8d, r8d);
        Jump(none, &CodeGenerator::jle);
        align(32); // a fetch boundary, so that the loop runs at one speed whatever code precedes it
        const std::uint8_t* lane = getCurr();
        mov(r10d, kCompleted);
        Statements();
        const bool uniform = program.y.kind != BlockOperand::Register;
        if (!uniform)
            Value(program.y);
        // The flags of this one comparison serve to the end of the lane: nothing after changes
        // them.
        cmp(r10d, kCompleted);
        setne(byte[rdx]);
        mov(dword[rcx], r10d);
        if (uniform) {
            CopyUniformValue();
        } else {
            Ahead defined{};
            Jump(defined, &CodeGenerator::je);
            fstp(st0);
            fldz(); // an undefined lane's value is 0
            Land(defined);
            StoreExtended(rsi, 0);
        }
        adc(r11d, 0); // carry: a reach below "completed"
        add(rdi, kSlotBytes);
        add(rsi, kSlotBytes);
        add(rdx, 1);
        add(rcx, 4);
        dec(r8d);
        jnz(lane);
        Land(none);
        mov(eax, r11d);
    }

    // A value that is the same for every lane is copied with integer moves, much cheaper than
    // storing from the x87 unit; an undefined lane copies a zero.
    void CopyUniformValue() {
        if (program.y.kind == BlockOperand::Constant)
            lea(rax, ptr[rbx + ConstantCell(program.y.constant)]);
        else
            mov(rax, reinterpret_cast<std::uintptr_t>(&program.y.variable->value));
        lea(r9, ptr[rbx + ConstantCell(0.0L)]);
        cmovne(rax, r9);
        mov(r9, qword[rax]);
        mov(qword[rsi], r9);
        movzx(r9d, word[rax + 8]);
        mov(word[rsi + 8], r9w);
    }

    void Evaluation() {
        if (copiesArgument) {
            Value(BlockOperand::ValueOf(program.x));
            StoreExtended(rbx, ScratchCell(0));
        }
        Statements();
        mov(rax, reinterpret_cast<std::uintptr_t>(&evalError));
        mov(byte[rax], 0);
    }

    // Where a failure jumps with its frame in eax, past the values it still has to free. The
    // usual case, the function's own "y" already set, is cleared with integer moves.
    void FailureExits() {
        for (int i = kStackSize; i > 0; --i) {
            failures[i] = getCurr();
            fstp(st0);
        }
        Ahead calledOut{};
        failures[0] = getCurr();
        pop(rbx);
        mov(esi, eax);
        test(eax, eax);
        Jump(calledOut, &CodeGenerator::jnz);
        mov(rax, reinterpret_cast<std::uintptr_t>(&program.frames[0].y->value));
        cmp(byte[rax + kSetFlag], 0);
        Jump(calledOut, &CodeGenerator::je);
        mov(qword[rax], 0);
        mov(word[rax + 8], 0);
        mov(rax, reinterpret_cast<std::uintptr_t>(&evalError));
        mov(byte[rax], 1);
        ret();
        Land(calledOut);
        mov(rdi, reinterpret_cast<std::uintptr_t>(&program));
        mov(rax, reinterpret_cast<std::uintptr_t>(&FailFrames));
        jmp(rax); // which returns to the kernel's caller
    }

    const BlockProgram& program;
    const bool inOrder;
    std::vector<int> uses;
    std::vector<const BlockInstruction*> producers;
    std::vector<bool> computedAtUse;
    bool copiesArgument = false; // register 0 kept apart from an "x" the program assigns
    static constexpr std::int32_t kNoRegister = -1;
    std::int32_t pending = kNoRegister; // the register whose value waits on the unit's stack
    int pendingUses = 0;                // its reads still to come
    int pendingAt = 0;                  // the depth at which it is the top
    std::array<const std::uint8_t*, kStackSize + 1> failures{}; // at the start of the code
    // The kernel's data, a 16-byte cell each: values saved over a call out, values that several
    // operations read, and constants, some of them doubles.
    std::vector<long double> cells;
    std::size_t nextCell = 0; // the next constant's
    std::size_t scratchStart = 0;
    std::size_t savedStart = 0;
    std::int32_t infinity = 0; // the cell of a double infinity
    int depth = 0;
    bool keepsInfinity = false;
};

constexpr bool EveryInlineOperatorHasItsCode() {
    for (std::size_t code = 0; code <= opLastBuiltin; ++code)
        if ((KernelCode::Emitters()[code] != nullptr) != operatorTable[code].inlineInMachineCode)
            return false;
    return true;
}
static_assert(EveryInlineOperatorHasItsCode());

std::shared_ptr<NativeBlockKernel> Translate(const BlockProgram& program, bool inOrder) {
    try {
        return std::make_shared<KernelCode>(program, inOrder);
    } catch (const NotTranslatable&) {
        return nullptr;
    } catch (const Xbyak::Error&) {
        return nullptr; // no executable memory: the block evaluator does the work
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

#endif

} // namespace

void SetNativeKernelsEnabled(bool enabled) {
    kernelsEnabled = enabled;
}

std::shared_ptr<NativeBlockKernel> CompileNativeBlockKernel(const BlockProgram& program,
                                                            bool inOrder) {
    return kernelsEnabled ? Translate(program, inOrder) : nullptr;
}

bool NativeBlockKernelsAvailable() {
    static const bool available = Translate(BlockProgram{}, false) != nullptr;
    return available;
}

} // namespace curvix
