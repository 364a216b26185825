// Translates a column program into x87 machine code (see ColumnNativeKernel.h).

#include "engine/ColumnNativeKernel.h"

#if defined(__x86_64__) && __has_include(<xbyak/xbyak.h>)
#define CURVIX_NATIVE_COLUMNS 1
#include "engine/X87Code.h"
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ColumnProgram.h"
#include "engine/Function.h"

namespace curvix {
namespace {

bool kernelsEnabled = true;

} // namespace

void SetColumnNativeKernelsEnabled(bool enabled) {
    kernelsEnabled = enabled;
}

#ifndef CURVIX_NATIVE_COLUMNS

std::unique_ptr<ColumnNativeKernel> CompileColumnNativeKernel(const ColumnProgram&, MathFunc&) {
    return nullptr;
}

bool ColumnNativeKernelsAvailable() {
    return false;
}

#else

namespace {

// Raised while translating a program that the kernel does not run.
struct NotTranslatable {};

// The kernel's ways out to C++, entered with the unit's stack empty.
void AssignFrom(Variable* slot, const long double* value) {
    UserVars::Assign(slot, *value);
}
void EvaluateCallee(MathFunc* callee) {
    callee->Evaluate();
}

using x87::HeldByDouble;
using x87::kStackSize;
using x87::SameBits;

enum class Arithmetic { Add, Subtract, SubtractReversed, Multiply, Divide, DivideReversed };

// The code reaches memory through rax, which holds one absolute address at a time, and uses rcx
// and rdx as scratch: registers that any call may change anyway. Where there are calls, rsp stays
// 16-byte aligned for them, with the argument area of an extended real at [rsp].
class KernelCode final : public ColumnNativeKernel, private Xbyak::CodeGenerator {
public:
    KernelCode(const ColumnProgram& program, MathFunc& function)
        : Xbyak::CodeGenerator(CodeSize(program, function), Xbyak::DontSetProtectRWE),
          function(&function) {
        scope = &scopes.emplace_back(function.YSlot(), &function.busy);
        Generate(program);
        setProtectModeRE();
        entry = getCode<Entry>();
    }

private:
    static constexpr std::size_t kMostInlined = 64; // instructions of a callee built in

    // The function whose instructions are being translated, with its own failure points: the
    // kernel's function, or a callee built into it.
    struct Scope {
        Scope(Variable* ySlot, bool* busy) : ySlot(ySlot), busy(busy) {}
        Variable* ySlot;
        bool* busy;
        Xbyak::Label failures[kStackSize + 1];
    };

    // The program of a call's callee when it can be built into the caller's code: not the
    // caller, running its column program, short, and calling nothing itself.
    static const ColumnProgram* Inlinable(const ColumnInstruction& call, const MathFunc* caller) {
        if (call.callee == caller)
            return nullptr;
        const ColumnProgram* program = call.callee->CurrentColumnProgram();
        if (program == nullptr || program->instructions.size() > kMostInlined)
            return nullptr;
        for (const ColumnInstruction& instruction : program->instructions)
            if (instruction.kind == ColumnOpKind::Call)
                return nullptr;
        return program;
    }

    static std::size_t CodeSize(const ColumnProgram& program, const MathFunc& function) {
        std::size_t instructions = program.instructions.size();
        for (const ColumnInstruction& instruction : program.instructions)
            if (instruction.kind == ColumnOpKind::Call)
                if (const ColumnProgram* inlined = Inlinable(instruction, &function))
                    instructions += inlined->instructions.size() + 4;
        return 1024 + 256 * instructions;
    }

    // ---- the x87 register stack -------------------------------------------------------------

    void Push() {
        if (++depth > kStackSize)
            throw NotTranslatable{};
    }
    void Pop() { --depth; }
    void Discard() {
        fstp(st0);
        Pop();
    }

    // The displacement of address from rax, which is loaded anew only where the address lies
    // beyond the reach of a displacement from what rax holds: a function's variables lie
    // together, so that one load of rax mostly serves all of them.
    std::int32_t Near(const void* address) {
        const auto target = reinterpret_cast<std::intptr_t>(address);
        const auto held = reinterpret_cast<std::intptr_t>(inRax);
        if (inRax != nullptr && target - held >= std::numeric_limits<std::int32_t>::min() &&
            target - held <= std::numeric_limits<std::int32_t>::max() - 16)
            return static_cast<std::int32_t>(target - held);
        mov(rax, static_cast<std::uintptr_t>(target));
        inRax = address;
        return 0;
    }
    Xbyak::Address Byte(const void* address) { return byte[rax + Near(address)]; }
    Xbyak::Address Qword(const void* address) { return qword[rax + Near(address)]; }
    void LoadExtended(const void* address) {
        x87::EmitExtended(*this, x87::Extended::Load, rax, Near(address));
        Push();
    }
    void StoreExtended(const void* address) {
        x87::EmitExtended(*this, x87::Extended::Store, rax, Near(address));
        Pop();
    }
    // The argument of a call, at [rsp].
    void StoreArgument() {
        db(0xDB);
        db(0x3C);
        db(0x24);
        Pop();
    }
    // Ten bytes moved with integer moves, much cheaper than through the unit.
    void CopyValue(const long double* from, long double* to) {
        mov(rcx, Qword(from));
        movzx(edx, word[rax + Near(from) + 8]);
        mov(Qword(to), rcx);
        mov(word[rax + Near(to) + 8], dx);
    }
    // A call out, with the stack aligned: by the frame where there is one, else here.
    void CallFunction(const void* function) {
        if (!framed)
            sub(rsp, 8);
        mov(rax, reinterpret_cast<std::uintptr_t>(function));
        call(rax);
        if (!framed)
            add(rsp, 8);
        inRax = nullptr;
    }
    // Where paths meet, the code no longer knows what rax holds.
    void Join(Xbyak::Label& label) {
        L(label);
        inRax = nullptr;
    }

    // An undefined evaluation ends here with the registers in use at this point freed.
    Xbyak::Label& Failure() { return scope->failures[static_cast<std::size_t>(depth)]; }
    void FailIfSet(const bool* flag) {
        cmp(Byte(flag), 0);
        jne(Failure(), T_NEAR);
    }

    // A label that the code placed later jumps to or from.
    Xbyak::Label* NewLabel() { return &labels.emplace_back(); }
    // Code off the straight path, placed after it so that the usual case runs without jumps.
    void Later(std::function<void()> code) {
        deferred.push_back([this, code = std::move(code), within = scope] {
            inRax = nullptr;
            scope = within;
            code();
        });
    }

    void RequireAccumulator() const {
        if (depth != 1)
            throw NotTranslatable{};
    }

    // ---- operands ---------------------------------------------------------------------------

    // The operand on the unit's stack; a number of the code as it is when the kernel is made.
    void LoadOperand(const ColumnInstruction& instruction) {
        if (!instruction.constantOperand) {
            LoadExtended(instruction.operand);
            return;
        }
        const long double value = *instruction.operand;
        if (SameBits(value, 0.0L)) {
            fldz();
            Push();
        } else if (SameBits(value, 1.0L)) {
            fld1();
            Push();
        } else if (HeldByDouble(value)) {
            fld(Qword(&doubles.emplace_back(static_cast<double>(value))));
            Push();
        } else {
            LoadExtended(&extendeds.emplace_back(value));
        }
    }

    // acc = acc op operand, or operand op acc for the reversed forms.
    void Operate(Arithmetic op, const ColumnInstruction& instruction) {
        if (InMemoryOperand(instruction)) {
            const Xbyak::Address operand =
                Qword(&doubles.emplace_back(static_cast<double>(*instruction.operand)));
            switch (op) {
            case Arithmetic::Add:
                fadd(operand);
                return;
            case Arithmetic::Subtract:
                fsub(operand);
                return;
            case Arithmetic::SubtractReversed:
                fsubr(operand);
                return;
            case Arithmetic::Multiply:
                fmul(operand);
                return;
            case Arithmetic::Divide:
                fdiv(operand);
                return;
            case Arithmetic::DivideReversed:
                fdivr(operand);
                return;
            }
        }
        LoadOperand(instruction);
        switch (op) {
        case Arithmetic::Add:
            faddp();
            break;
        case Arithmetic::Subtract:
            fsubp(); // st(1) - st(0)
            break;
        case Arithmetic::SubtractReversed:
            fsubrp(); // st(0) - st(1)
            break;
        case Arithmetic::Multiply:
            fmulp();
            break;
        case Arithmetic::Divide:
            fdivp(); // st(1) / st(0)
            break;
        case Arithmetic::DivideReversed:
            fdivrp(); // st(0) / st(1)
            break;
        }
        Pop();
    }

    // A number of the code that is neither 0 nor 1, which the unit makes itself, and that a
    // double holds.
    static bool InMemoryOperand(const ColumnInstruction& instruction) {
        if (!instruction.constantOperand)
            return false;
        const long double value = *instruction.operand;
        return !SameBits(value, 0.0L) && !SameBits(value, 1.0L) && HeldByDouble(value);
    }

    // Fails when st(0) is 0; a NaN is no 0.
    void FailIfZero() {
        Xbyak::Label nonZero;
        fldz();
        Push();
        fucomip(st1); // unordered for a NaN
        Pop();
        jp(nonZero, T_NEAR);
        je(Failure(), T_NEAR);
        L(nonZero);
    }

    // ---- instructions -----------------------------------------------------------------------

    // The variable takes the accumulator, which stays on the stack when keep says that it is read
    // afterwards. A variable not yet set goes through its store, which marks it set.
    void Assign(Variable* variable, bool keep) {
        RequireAccumulator();
        Xbyak::Label* firstTime = NewLabel();
        Xbyak::Label* done = NewLabel();
        cmp(Byte(&variable->isSet), 0);
        je(*firstTime, T_NEAR);
        if (keep) {
            fld(st0);
            Push();
        }
        StoreExtended(&variable->value);
        L(*done);
        const void* held = inRax;
        Later([this, variable, keep, firstTime, done, held] {
            depth = 1;
            L(*firstTime);
            StoreExtended(&spill);
            mov(rdi, reinterpret_cast<std::uintptr_t>(variable));
            mov(rsi, reinterpret_cast<std::uintptr_t>(&spill));
            CallFunction(reinterpret_cast<const void*>(&AssignFrom));
            if (keep)
                LoadExtended(&spill);
            mov(rax, reinterpret_cast<std::uintptr_t>(held));
            jmp(*done, T_NEAR);
        });
    }

    // The variable takes the value at from, with the unit's stack untouched.
    void AssignCopy(Variable* variable, const long double* from) {
        Xbyak::Label* firstTime = NewLabel();
        Xbyak::Label* done = NewLabel();
        cmp(Byte(&variable->isSet), 0);
        je(*firstTime, T_NEAR);
        CopyValue(from, &variable->value);
        L(*done);
        const void* held = inRax;
        Later([this, variable, from, firstTime, done, held] {
            L(*firstTime);
            mov(rdi, reinterpret_cast<std::uintptr_t>(variable));
            mov(rsi, reinterpret_cast<std::uintptr_t>(from));
            CallFunction(reinterpret_cast<const void*>(&AssignFrom));
            mov(rax, reinterpret_cast<std::uintptr_t>(held));
            jmp(*done, T_NEAR);
        });
    }

    void Divide(const ColumnInstruction& instruction) {
        RequireAccumulator();
        if (instruction.kind == ColumnOpKind::ReverseDivide) {
            FailIfZero();
            Operate(Arithmetic::DivideReversed, instruction);
            return;
        }
        if (instruction.constantOperand && HeldByDouble(*instruction.operand)) {
            if (*instruction.operand == 0)
                jmp(Failure(), T_NEAR);
            else
                Operate(Arithmetic::Divide, instruction);
            return;
        }
        LoadOperand(instruction);
        FailIfZero();
        fdivp(); // st(1) / st(0)
        Pop();
    }

    void LoadInfinity() {
        fld(Qword(&infinity));
        Push();
    }

    // acc * acc, undefined where a finite accumulator overflows.
    void PowerSquare() {
        RequireAccumulator();
        Xbyak::Label* mayOverflow = NewLabel();
        Xbyak::Label* done = NewLabel();
        fld(st0);
        Push();
        fmul(st0, st0);
        LoadInfinity();
        fucomip(st1); // only an infinite square can be an overflow
        Pop();
        jp(*done, T_NEAR);
        je(*mayOverflow, T_NEAR);
        Join(*done);
        fstp(st1);
        Pop();
        Later([this, mayOverflow, done] {
            depth = 2; // the square and the base
            L(*mayOverflow);
            fld(st1);
            Push();
            fabs();
            LoadInfinity();
            fucomip(st1);
            Pop();
            Discard();         // the flags stay
            je(*done, T_NEAR); // an infinite base has its infinite square
            jmp(Failure(), T_NEAR);
        });
    }

    // Undefined where the accumulator is not at least 0, a NaN included.
    void SquareRoot() {
        fldz();
        Push();
        fucomip(st1); // 0 against the accumulator
        Pop();
        jp(Failure(), T_NEAR);
        ja(Failure(), T_NEAR); // 0 > acc
        fsqrt();
    }

    // The loop's own step, with the accumulator as the argument in memory and the new one
    // returned on the unit's stack.
    void Step(const ColumnInstruction& instruction) {
        mov(Byte(&stepError), 0);
        StoreArgument();
        mov(rdi, reinterpret_cast<std::uintptr_t>(&instruction));
        mov(rsi, reinterpret_cast<std::uintptr_t>(scope->ySlot));
        mov(rdx, reinterpret_cast<std::uintptr_t>(&stepError));
        CallFunction(reinterpret_cast<const void*>(&ColumnStep));
        Push();
        FailIfSet(&stepError);
    }

    // What the loop's step does for a call. The callee's "y" is never the caller's "y": a
    // function calling itself is refused before it runs, so the callee's value is read after the
    // caller's "y" is restored.
    void Call(const ColumnInstruction& instruction, const long double* accumulatorIn) {
        CopyValue(&scope->ySlot->value, &savedY);
        const ColumnProgram* inlined =
            accumulatorIn == nullptr ? Inlinable(instruction, function) : nullptr;
        if (inlined == nullptr) {
            CallOut(instruction, accumulatorIn);
            return;
        }
        // The callee's code built in runs while the callee would run the same column program:
        // while its code has not changed since this kernel was made. It cannot be busy then,
        // since that program calls nothing that could call back.
        RequireAccumulator();
        const MathFunc& callee = *instruction.callee;
        Xbyak::Label* callOut = NewLabel();
        Xbyak::Label* joined = NewLabel();
        cmp(dword[rax + Near(&callee.code.count)], callee.code.count);
        jne(*callOut, T_NEAR);
        mov(rcx, callee.code.revision);
        cmp(Qword(&callee.code.revision), rcx);
        jne(*callOut, T_NEAR);
        Later([this, &instruction, callOut, joined] {
            depth = 1;
            L(*callOut);
            CallOut(instruction, nullptr);
            jmp(*joined, T_NEAR);
        });
        BuildIn(instruction, *inlined);
        Join(*joined);
    }

    // The callee's "x" takes the value of a variable, with integer moves, where the accumulator
    // was just assigned to one.
    void CallOut(const ColumnInstruction& instruction, const long double* accumulatorIn) {
        if (accumulatorIn != nullptr) {
            AssignCopy(instruction.calleeX, accumulatorIn);
        } else {
            RequireAccumulator();
            Assign(instruction.calleeX, false);
        }
        mov(rdi, reinterpret_cast<std::uintptr_t>(instruction.callee));
        CallFunction(reinterpret_cast<const void*>(&EvaluateCallee));
        RestoreY(scope->ySlot, false);
        FailIfSet(&evalError);
        LoadExtended(&instruction.calleeY->value);
    }

    // The callee's evaluation as its kernel makes it, with the argument and the value on the
    // unit's stack. The error flag it would clear is set by the caller's end anyway.
    void BuildIn(const ColumnInstruction& instruction, const ColumnProgram& inlined) {
        MathFunc& callee = *instruction.callee;
        Variable* calleeY = instruction.calleeY;
        Assign(instruction.calleeX, true);
        mov(Byte(&callee.busy), 1);
        Scope* caller = scope;
        scope = &scopes.emplace_back(calleeY, &callee.busy);
        const std::vector<ColumnInstruction>& instructions = inlined.instructions;
        std::size_t i = 0;
        if (instructions[0].kind == ColumnOpKind::Load &&
            instructions[0].operand == &instruction.calleeX->value)
            i = 1; // the argument is there already
        else if (instructions[0].kind != ColumnOpKind::Load)
            Discard();
        bool valueOnStack = false;
        for (; i < instructions.size(); ++i) {
            const ColumnInstruction& next = instructions[i];
            if (i + 1 < instructions.size()) {
                Translate(next, &instructions[i + 1]);
            } else if (next.kind == ColumnOpKind::Assign && next.variable == calleeY) {
                Assign(calleeY, true);
                valueOnStack = true;
            } else {
                Translate(next, nullptr);
            }
        }
        if (!valueOnStack) {
            if (depth == 1)
                Discard();
            LoadExtended(&calleeY->value);
        }
        mov(Byte(&callee.busy), 0);
        Scope* inner = scope;
        scope = caller;
        RestoreY(caller->ySlot, true);
        Later([this, inner, caller] {
            FailureChain(*inner);
            ClearY(inner->ySlot);
            mov(Byte(inner->busy), 0);
            RestoreY(caller->ySlot, false);
            jmp(caller->failures[0], T_NEAR);
        });
    }

    // The caller's "y" as it was before the call, and set. Where the callee's value is on the
    // unit's stack already, it waits in memory over the call.
    void RestoreY(Variable* y, bool valueWaits) {
        CopyValue(&savedY, &y->value);
        Xbyak::Label* firstTime = NewLabel();
        Xbyak::Label* done = NewLabel();
        cmp(Byte(&y->isSet), 0);
        je(*firstTime, T_NEAR);
        Join(*done);
        Later([this, y, firstTime, done, valueWaits] {
            L(*firstTime);
            depth = valueWaits ? 1 : 0;
            if (valueWaits)
                StoreExtended(&spill);
            mov(rdi, reinterpret_cast<std::uintptr_t>(y));
            mov(rsi, reinterpret_cast<std::uintptr_t>(&savedY));
            CallFunction(reinterpret_cast<const void*>(&AssignFrom));
            if (valueWaits)
                LoadExtended(&spill);
            jmp(*done, T_NEAR);
        });
    }

    void Translate(const ColumnInstruction& instruction, const ColumnInstruction* next) {
        const long double* accumulatorIn = std::exchange(accumulatorInVariable, nullptr);
        switch (instruction.kind) {
        case ColumnOpKind::Load:
            if (depth == 1)
                Discard();
            LoadOperand(instruction);
            return;
        case ColumnOpKind::Store:
            RequireAccumulator();
            fld(st0);
            Push();
            StoreExtended(instruction.out);
            return;
        case ColumnOpKind::Assign:
            // A load that follows replaces the accumulator; a call that follows takes it from
            // the variable.
            if (next != nullptr && next->kind == ColumnOpKind::Call &&
                Inlinable(*next, function) == nullptr) {
                Assign(instruction.variable, false);
                accumulatorInVariable = &instruction.variable->value;
            } else {
                Assign(instruction.variable, next != nullptr && next->kind != ColumnOpKind::Load);
            }
            return;
        case ColumnOpKind::Add:
        case ColumnOpKind::ReverseAdd:
            RequireAccumulator();
            Operate(Arithmetic::Add, instruction);
            return;
        case ColumnOpKind::Subtract:
            RequireAccumulator();
            Operate(Arithmetic::Subtract, instruction);
            return;
        case ColumnOpKind::ReverseSubtract:
            RequireAccumulator();
            Operate(Arithmetic::SubtractReversed, instruction);
            return;
        case ColumnOpKind::Multiply:
        case ColumnOpKind::ReverseMultiply:
            RequireAccumulator();
            Operate(Arithmetic::Multiply, instruction);
            return;
        case ColumnOpKind::Divide:
        case ColumnOpKind::ReverseDivide:
            Divide(instruction);
            return;
        case ColumnOpKind::PowerSquare:
            PowerSquare();
            return;
        case ColumnOpKind::Square:
            RequireAccumulator();
            fmul(st0, st0);
            return;
        case ColumnOpKind::Negate:
            RequireAccumulator();
            fchs();
            return;
        case ColumnOpKind::Builtin:
            RequireAccumulator();
            if (instruction.builtin == opSqrt)
                SquareRoot();
            else if (instruction.builtin == opAbs)
                fabs();
            else
                Step(instruction);
            return;
        case ColumnOpKind::Call:
            Call(instruction, accumulatorIn);
            return;
        case ColumnOpKind::Fail:
            jmp(Failure(), T_NEAR);
            return;
        default: // powers by a variable or a whole number other than 2, atan2
            RequireAccumulator();
            Step(instruction);
            return;
        }
    }

    // Whether the instruction calls out on the straight path.
    bool CallsOut(const ColumnInstruction& instruction) const {
        switch (instruction.kind) {
        case ColumnOpKind::Power:
        case ColumnOpKind::ReversePower:
        case ColumnOpKind::PowerInteger:
        case ColumnOpKind::Atan2:
        case ColumnOpKind::ReverseAtan2:
            return true;
        case ColumnOpKind::Call: {
            // A callee built in calls out only where its own instructions do.
            const ColumnProgram* inlined = Inlinable(instruction, function);
            if (inlined == nullptr)
                return true;
            for (const ColumnInstruction& inner : inlined->instructions)
                if (CallsOut(inner))
                    return true;
            return false;
        }
        case ColumnOpKind::Builtin:
            return instruction.builtin != opSqrt && instruction.builtin != opAbs;
        default:
            return false;
        }
    }

    // A frame aligns the stack and holds the argument of the calls out; code without them
    // needs none.
    void OpenFrame() {
        if (framed)
            sub(rsp, kFrameBytes);
    }
    void CloseFrame() {
        if (framed)
            add(rsp, kFrameBytes);
    }

    void Generate(const ColumnProgram& program) {
        const std::vector<ColumnInstruction>& instructions = program.instructions;
        for (const ColumnInstruction& instruction : instructions)
            framed = framed || CallsOut(instruction);
        mov(Byte(scope->busy), 1);
        OpenFrame();
        for (std::size_t i = 0; i < instructions.size(); ++i)
            Translate(instructions[i],
                      i + 1 < instructions.size() ? &instructions[i + 1] : nullptr);
        if (depth == 1)
            Discard();
        CloseFrame();
        mov(Byte(scope->busy), 0);
        mov(Byte(&evalError), 0);
        ret();
        // Deferred code may defer more; a deque keeps the code running in place.
        for (std::size_t i = 0; i < deferred.size(); ++i)
            deferred[i]();
        scope = &scopes.front();
        FailureChain(*scope);
        ClearY(scope->ySlot);
        CloseFrame();
        mov(Byte(scope->busy), 0);
        mov(Byte(&evalError), 1);
        ret();
    }

    // Each failure point frees its registers and falls through to the one below.
    void FailureChain(Scope& failing) {
        for (int i = kStackSize; i > 0; --i) {
            L(failing.failures[static_cast<std::size_t>(i)]);
            fstp(st0);
        }
        L(failing.failures[0]);
        inRax = nullptr;
    }

    // An undefined evaluation leaves "y" 0, set.
    void ClearY(Variable* ySlot) {
        Xbyak::Label store, done;
        cmp(Byte(&ySlot->isSet), 0);
        jne(store, T_NEAR);
        mov(rdi, reinterpret_cast<std::uintptr_t>(ySlot));
        mov(rsi, reinterpret_cast<std::uintptr_t>(&zero));
        CallFunction(reinterpret_cast<const void*>(&AssignFrom));
        jmp(done, T_NEAR);
        Join(store);
        mov(Qword(&ySlot->value), 0);
        mov(word[rax + Near(&ySlot->value) + 8], 0);
        Join(done);
    }

    static constexpr int kFrameBytes = 24; // with the return address, 16-byte aligned

    MathFunc* function;
    std::deque<Scope> scopes; // a deque: the deferred code holds their addresses
    Scope* scope = nullptr;
    bool framed = false;
    const void* inRax = nullptr; // the address rax holds, if the code knows it
    // Where the accumulator is instead of on the unit's stack, if it is in a variable.
    const long double* accumulatorInVariable = nullptr;
    long double spill = 0;
    long double savedY = 0;
    long double zero = 0;
    double infinity = std::numeric_limits<double>::infinity(); // a double loads much faster
    bool stepError = false;
    int depth = 0;
    std::deque<double> doubles; // deques: the code holds their addresses
    std::deque<long double> extendeds;
    std::deque<Xbyak::Label> labels;
    std::deque<std::function<void()>> deferred;
};

} // namespace

std::unique_ptr<ColumnNativeKernel> CompileColumnNativeKernel(const ColumnProgram& program,
                                                              MathFunc& function) {
    if (!kernelsEnabled || program.instructions.empty())
        return nullptr;
    try {
        return std::make_unique<KernelCode>(program, function);
    } catch (const NotTranslatable&) {
        return nullptr;
    } catch (const Xbyak::Error&) {
        return nullptr; // no executable memory: the loop does the work
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Code that answers 1, made the way the kernels are made.
class Probe final : private Xbyak::CodeGenerator {
public:
    Probe() : Xbyak::CodeGenerator(4096, Xbyak::DontSetProtectRWE) {
        mov(eax, 1);
        ret();
        setProtectModeRE();
    }
    int Run() const { return getCode<int (*)()>()(); }
};

bool ColumnNativeKernelsAvailable() {
    static const bool available = [] {
        try {
            return Probe().Run() == 1;
        } catch (const Xbyak::Error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }();
    return available;
}

#endif

} // namespace curvix
