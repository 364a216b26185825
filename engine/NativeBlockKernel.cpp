// Translates a block program into x87 machine code, lane by lane (see NativeBlockKernel.h).

#include "engine/NativeBlockKernel.h"

#if defined(__x86_64__) && __has_include(<xbyak/xbyak.h>)
#define CURVIX_NATIVE_KERNELS 1
#include "engine/X87Code.h"
#endif

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/BlockProgram.h"
#include "engine/Function.h"

namespace curvix {

#ifndef CURVIX_NATIVE_KERNELS

std::shared_ptr<NativeBlockKernel> CompileNativeBlockKernel(const BlockProgram&) {
    return nullptr;
}

bool NativeBlockKernelsAvailable() {
    return false;
}

#else

namespace {

constexpr std::int32_t kCompleted = std::numeric_limits<std::int32_t>::max();
using x87::HeldByDouble;
using x87::kStackSize;
using x87::kValueBytes;
using x87::SameBits;
constexpr int kSlotBytes = 16; // sizeof(long double)
static_assert(sizeof(long double) == kSlotBytes);

// Raised while translating a program that the unit cannot run by itself.
struct NotTranslatable {};

// One 16-byte cell of the kernel's data: a constant, or a value that several operations of a
// lane read.
struct alignas(16) Cell {
    unsigned char bytes[kSlotBytes];
};

// Register use: the lane's argument pointer rdi, value pointer rsi, error pointer rdx, reach
// pointer rcx, the lanes left in r8d, the lane's reach in r10d, the data cells at r11 and the
// undefined lanes counted in ebx. A program that squares keeps an infinity at the bottom of the
// x87 stack for the whole kernel, to test squares against it without a load.
class KernelCode final : public NativeBlockKernel, private Xbyak::CodeGenerator {
public:
    explicit KernelCode(const BlockProgram& program)
        : Xbyak::CodeGenerator(CodeSize(program), Xbyak::DontSetProtectRWE), program(program) {
        CountUses();
        // Every cell is made before the code so that the data never moves: an infinity, up to
        // two constants per instruction and the value, and a scratch cell per register.
        cells.resize(1 + 2 * program.instructions.size() + 1 +
                     static_cast<std::size_t>(program.registerCount));
        StoreCell(kInfinityCell, std::numeric_limits<long double>::infinity());
        nextCell = 1;
        Generate();
        setProtectModeRE();
        entry = getCode<Entry>();
    }

private:
    static constexpr std::size_t kInfinityCell = 0;

    // The longest instruction, a power by a large whole number, takes about 220 bytes; a program
    // that needed more would only lose its kernel.
    static std::size_t CodeSize(const BlockProgram& program) {
        return 512 + 256 * program.instructions.size();
    }

    // ---- the program's shape --------------------------------------------------------------

    void CountUses() {
        uses.assign(static_cast<std::size_t>(program.registerCount), 0);
        producers.assign(static_cast<std::size_t>(program.registerCount), nullptr);
        auto use = [&](const BlockOperand& operand) {
            if (operand.kind == BlockOperand::Register)
                ++uses[static_cast<std::size_t>(operand.reg)];
        };
        for (const BlockInstruction& instruction : program.instructions) {
            producers[static_cast<std::size_t>(instruction.result)] = &instruction;
            if (instruction.kind == BlockOpKind::PowerInteger)
                keepsInfinity = true;
            if (ReadsA(instruction))
                use(instruction.a);
            if (ReadsB(instruction))
                use(instruction.b);
        }
        use(program.y);
    }

    static bool ReadsA(const BlockInstruction& instruction) {
        return instruction.kind != BlockOpKind::PowerInteger;
    }
    static bool ReadsB(const BlockInstruction& instruction) {
        switch (instruction.kind) {
        case BlockOpKind::Add:
        case BlockOpKind::Subtract:
        case BlockOpKind::Multiply:
        case BlockOpKind::Divide:
        case BlockOpKind::Power:
        case BlockOpKind::PowerInteger:
            return true;
        case BlockOpKind::Builtin:
            return instruction.builtin == opAtan2;
        default:
            return false;
        }
    }

    // ---- data cells -------------------------------------------------------------------------

    void StoreCell(std::size_t cell, long double value) {
        std::memcpy(cells[cell].bytes, &value, kValueBytes);
    }
    std::int32_t Displacement(std::size_t cell) const {
        return static_cast<std::int32_t>(cell * sizeof(Cell));
    }
    // The cells of constants run up to the scratch cells; the reserve always suffices, and is
    // checked so that a miscount can only cost the kernel, never memory.
    std::size_t NewCell() {
        if (nextCell + static_cast<std::size_t>(program.registerCount) >= cells.size())
            throw NotTranslatable{};
        return nextCell;
    }
    std::int32_t ConstantCell(long double value) {
        StoreCell(NewCell(), value);
        return Displacement(nextCell++);
    }
    std::int32_t DoubleCell(double value) {
        std::memcpy(cells[NewCell()].bytes, &value, sizeof value);
        return Displacement(nextCell++);
    }
    std::int32_t ScratchCell(std::int32_t reg) const {
        return Displacement(cells.size() - static_cast<std::size_t>(program.registerCount) +
                            static_cast<std::size_t>(reg));
    }

    static bool HeldByDouble(const BlockOperand& operand) {
        return operand.kind == BlockOperand::Constant && x87::HeldByDouble(operand.constant);
    }

    // ---- the x87 register stack -------------------------------------------------------------

    void Push(int count = 1) {
        depth += count;
        if (depth > kStackSize)
            throw NotTranslatable{};
    }
    void Pop(int count = 1) { depth -= count; }

    void LoadExtended(const Xbyak::Reg64& base, std::int32_t displacement) {
        x87::EmitExtended(*this, x87::Extended::Load, base, displacement);
        Push();
    }
    void StoreExtended(const Xbyak::Reg64& base, std::int32_t displacement) {
        x87::EmitExtended(*this, x87::Extended::Store, base, displacement);
        Pop();
    }
    void Discard() {
        fstp(st0);
        Pop();
    }

    // The lane's reach becomes point if that is earlier: evaluating one argument at a time stops
    // at the first failure in the order of the statements, and the block computes past it.
    void RecordFailure(std::int32_t point) {
        mov(eax, point);
        cmp(eax, r10d);
        cmovl(r10d, eax);
    }

    // ---- values -----------------------------------------------------------------------------

    void Value(const BlockOperand& operand) {
        switch (operand.kind) {
        case BlockOperand::Register:
            if (operand.reg == 0)
                LoadExtended(rdi, 0);
            else if (uses[static_cast<std::size_t>(operand.reg)] == 1)
                Compute(*producers[static_cast<std::size_t>(operand.reg)]);
            else
                LoadExtended(r11, ScratchCell(operand.reg));
            return;
        case BlockOperand::Constant:
            if (SameBits(operand.constant, 0.0L)) {
                fldz();
                Push();
            } else if (SameBits(operand.constant, 1.0L)) {
                fld1();
                Push();
            } else {
                LoadExtended(r11, ConstantCell(operand.constant));
            }
            return;
        case BlockOperand::VariableValue:
            mov(rax, reinterpret_cast<std::uintptr_t>(&operand.variable->value));
            LoadExtended(rax, 0);
            return;
        }
    }

    void Compute(const BlockInstruction& instruction) {
        switch (instruction.kind) {
        case BlockOpKind::Add:
        case BlockOpKind::Subtract:
        case BlockOpKind::Multiply:
            Arithmetic(instruction);
            return;
        case BlockOpKind::Divide:
            Divide(instruction);
            return;
        case BlockOpKind::Negate:
            Value(instruction.a);
            fchs();
            return;
        case BlockOpKind::Square:
            Value(instruction.a);
            fmul(st0, st0);
            return;
        case BlockOpKind::PowerInteger:
            if (instruction.exponent == 2)
                SquarePower(instruction);
            else
                WholePower(instruction);
            return;
        case BlockOpKind::Builtin:
            if (instruction.builtin == opSqrt) {
                SquareRoot(instruction);
                return;
            }
            if (instruction.builtin == opAbs) {
                Value(instruction.a);
                fabs();
                return;
            }
            throw NotTranslatable{};
        case BlockOpKind::Power:
            throw NotTranslatable{};
        }
    }

    // b op a.
    void Arithmetic(const BlockInstruction& instruction) {
        const BlockOpKind kind = instruction.kind;
        if (HeldByDouble(instruction.a)) {
            Value(instruction.b);
            const Xbyak::Address right =
                qword[r11 + DoubleCell(static_cast<double>(instruction.a.constant))];
            if (kind == BlockOpKind::Add)
                fadd(right);
            else if (kind == BlockOpKind::Subtract)
                fsub(right);
            else
                fmul(right);
            return;
        }
        if (HeldByDouble(instruction.b)) {
            // The same operation with the constant as the operand in memory; addition and
            // multiplication give the same bits in either order when the constant is no NaN.
            Value(instruction.a);
            const Xbyak::Address left =
                qword[r11 + DoubleCell(static_cast<double>(instruction.b.constant))];
            if (kind == BlockOpKind::Add)
                fadd(left);
            else if (kind == BlockOpKind::Subtract)
                fsubr(left);
            else
                fmul(left);
            return;
        }
        Value(instruction.b);
        Value(instruction.a);
        if (kind == BlockOpKind::Add)
            faddp();
        else if (kind == BlockOpKind::Subtract)
            fsubp(); // st(1) - st(0)
        else
            fmulp();
        Pop();
    }

    // b / a, undefined where a is 0.
    void Divide(const BlockInstruction& instruction) {
        if (HeldByDouble(instruction.a)) {
            Value(instruction.b);
            if (instruction.a.constant == 0) {
                Discard();
                fldz();
                Push();
                RecordFailure(instruction.failPoint);
                return;
            }
            fdiv(qword[r11 + DoubleCell(static_cast<double>(instruction.a.constant))]);
            return;
        }
        Value(instruction.b);
        Value(instruction.a);
        Xbyak::Label divide, done;
        fldz();
        Push();
        fucomip(st1); // 0 against the divisor; unordered for a NaN, which divides
        Pop();
        jp(divide, T_NEAR);
        jne(divide, T_NEAR);
        fstp(st0);
        fstp(st0);
        fldz();
        RecordFailure(instruction.failPoint);
        jmp(done, T_NEAR);
        L(divide);
        fdivp(); // st(1) / st(0)
        L(done);
        Pop();
    }

    // b * b, undefined where a finite b overflows.
    void SquarePower(const BlockInstruction& instruction) {
        Value(instruction.b);
        Xbyak::Label finite, done;
        fld(st0);
        Push();
        fmul(st0, st0);
        fucomi(st0, Infinity()); // only an infinite square can be an overflow
        jne(finite, T_NEAR);
        jp(finite, T_NEAR);
        fld(st1);
        Push();
        fabs();
        fucomi(st0, Infinity());
        Discard();          // the flags stay
        je(finite, T_NEAR); // an infinite base has its infinite square
        fstp(st0);
        fstp(st0);
        fldz();
        RecordFailure(instruction.failPoint);
        jmp(done, T_NEAR);
        L(finite);
        fstp(st1);
        L(done);
        Pop();
    }

    // b ^ n for a constant whole n: 0 for a zero base (undefined for a negative n), else the
    // products of repeated squaring, the square not taken past the last bit, then the reciprocal
    // for a negative n. Undefined where a finite base gives a product or a reciprocal that is not
    // finite.
    void WholePower(const BlockInstruction& instruction) {
        const bool negative = instruction.exponent < 0;
        auto bits = static_cast<std::uint32_t>(
            negative ? -static_cast<std::int64_t>(instruction.exponent) : instruction.exponent);
        Value(instruction.b);
        Xbyak::Label nonzero, fail, keep, done;
        fldz();
        Push();
        fucomip(st1);
        Pop();
        jp(nonzero, T_NEAR);
        jne(nonzero, T_NEAR);
        fstp(st0);
        fldz();
        if (negative)
            RecordFailure(instruction.failPoint);
        jmp(done, T_NEAR);

        L(nonzero);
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
        jmp(keep, T_NEAR);

        L(fail);
        for (int i = 0; i <= baseIndex; ++i)
            fstp(st0);
        fldz();
        RecordFailure(instruction.failPoint);
        jmp(done, T_NEAR);

        L(keep);
        // Only the value stays.
        fstp(Xbyak::Fpu(baseIndex));
        if (negative)
            fstp(st0);
        Pop(baseIndex);
        L(done);
    }

    // Jumps when st(index) is an infinity or a NaN; leaves the stack as it was.
    void JumpIfNotFinite(int index, const Xbyak::Label& target) {
        fld(Xbyak::Fpu(index));
        Push();
        fabs();
        fucomi(st0, Infinity());
        Discard(); // the flags stay
        jp(target, T_NEAR);
        je(target, T_NEAR);
    }

    // The register holding the infinity, below everything the lane has pushed.
    Xbyak::Fpu Infinity() const { return Xbyak::Fpu(depth - 1); }

    // Undefined where a is not at least 0, a NaN included.
    void SquareRoot(const BlockInstruction& instruction) {
        Value(instruction.a);
        Xbyak::Label fail, done;
        fldz();
        Push();
        fucomip(st1); // 0 against a
        Pop();
        jp(fail, T_NEAR);
        ja(fail, T_NEAR); // 0 > a
        fsqrt();
        jmp(done, T_NEAR);
        L(fail);
        fstp(st0);
        fldz();
        RecordFailure(instruction.failPoint);
        L(done);
    }

    // ---- the lane loop ----------------------------------------------------------------------

    void Generate() {
        Xbyak::Label lane, end;
        push(rbx);
        xor_(ebx, ebx);
        test(r8d, r8d);
        jle(end, T_NEAR);
        mov(r11, reinterpret_cast<std::uintptr_t>(cells.data()));
        if (keepsInfinity)
            LoadExtended(r11, Displacement(kInfinityCell));
        L(lane);
        mov(r10d, kCompleted);
        for (const BlockInstruction& instruction : program.instructions) {
            const int readers = uses[static_cast<std::size_t>(instruction.result)];
            if (readers == 1)
                continue; // computed where it is read
            Compute(instruction);
            if (readers == 0)
                Discard(); // computed for its failure only
            else
                StoreExtended(r11, ScratchCell(instruction.result));
        }
        if (program.y.kind == BlockOperand::Register)
            StoreComputedValue();
        else
            CopyUniformValue();
        mov(dword[rcx], r10d);
        cmp(r10d, kCompleted);
        adc(ebx, 0); // carry: a reach below "completed"
        add(rdi, kSlotBytes);
        add(rsi, kSlotBytes);
        add(rdx, 1);
        add(rcx, 4);
        dec(r8d);
        jnz(lane, T_NEAR);
        if (keepsInfinity)
            Discard();
        L(end);
        mov(eax, ebx);
        pop(rbx);
        ret();
    }

    void StoreComputedValue() {
        Value(program.y);
        Xbyak::Label defined;
        cmp(r10d, kCompleted);
        je(defined, T_NEAR);
        fstp(st0);
        fldz(); // an undefined lane's value is 0
        L(defined);
        setne(byte[rdx]);
        StoreExtended(rsi, 0);
    }

    // A value that is the same for every lane is copied with integer moves, much cheaper than
    // storing from the x87 unit.
    void CopyUniformValue() {
        if (program.y.kind == BlockOperand::Constant)
            lea(rax, ptr[r11 + ConstantCell(program.y.constant)]);
        else
            mov(rax, reinterpret_cast<std::uintptr_t>(&program.y.variable->value));
        Xbyak::Label undefined, next;
        cmp(r10d, kCompleted);
        setne(byte[rdx]);
        jne(undefined, T_NEAR);
        mov(r9, qword[rax]);
        mov(qword[rsi], r9);
        movzx(r9d, word[rax + 8]);
        mov(word[rsi + 8], r9w);
        jmp(next, T_NEAR);
        L(undefined);
        mov(qword[rsi], 0);
        mov(word[rsi + 8], 0);
        L(next);
    }

    const BlockProgram& program;
    std::vector<int> uses;
    std::vector<const BlockInstruction*> producers;
    std::vector<Cell> cells;
    std::size_t nextCell = 0;
    int depth = 0;
    bool keepsInfinity = false;
};

} // namespace

std::shared_ptr<NativeBlockKernel> CompileNativeBlockKernel(const BlockProgram& program) {
    try {
        return std::make_shared<KernelCode>(program);
    } catch (const NotTranslatable&) {
        return nullptr;
    } catch (const Xbyak::Error&) {
        return nullptr; // no executable memory: the block evaluator does the work
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool NativeBlockKernelsAvailable() {
    static const bool available = CompileNativeBlockKernel(BlockProgram{}) != nullptr;
    return available;
}

#endif

} // namespace curvix
