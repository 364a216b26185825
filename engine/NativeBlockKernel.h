#pragma once
// A program translated into machine code for the x87 unit, in either of its two ways of running
// (engine/BlockProgram.h). Each evaluation runs the whole program with its values on the unit's
// register stack, so that nothing is stored in memory between two operations; a value that
// several operations read is kept in a scratch slot. The results are bit for bit those of the
// interpreter: the same operations in the same extended precision, failures tested the same way.
//
// With the lanes together, a lane's reach is its earliest failure point, and only operations
// that the unit computes itself, as the operator table says, are translated: for the library's
// functions the interpreter calls one function for the whole block at a time, which is faster
// than alternating calls lane by lane. In order, the stores and every other operation
// (the library's functions, other powers, calls) go out through the interpreter's own steps
// with the unit's stack saved, variables are read when their operator runs, and the first
// failure ends the evaluation; an operation is computed where its value is used only when no
// store or call lies between.
//
// Where the machine is not x86-64, the code generator is missing, or executable memory is
// refused, no kernel is made and the interpreter runs the program.

#include <cstdint>
#include <memory>

namespace curvix {

struct BlockProgram;

class NativeBlockKernel {
public:
    using Entry = std::int32_t (*)(const long double* xs, long double* ys, bool* errors,
                                   std::int32_t* reach, std::int32_t count);
    using InOrderEntry = void (*)();

    virtual ~NativeBlockKernel() = default;
    // Per lane of xs[0..count): the value (0 when undefined), whether it is undefined, and the
    // failure point where it failed first (INT32_MAX when it completed). Returns the number of
    // undefined lanes.
    std::int32_t Run(const long double* xs, long double* ys, bool* errors, std::int32_t* reach,
                     std::int32_t count) const {
        return entry(xs, ys, errors, reach, count);
    }
    // One evaluation in order, of the argument in the function's "x", as the interpreter and
    // FailFrames leave it: evalError set, and the failing functions' "y" 0.
    void RunInOrder() const { inOrderEntry(); }
    // The same, for a caller that keeps the entry to save the loads on the way to it; valid as
    // long as the kernel lives.
    InOrderEntry InOrderEntryPoint() const { return inOrderEntry; }

protected:
    Entry entry = nullptr;
    InOrderEntry inOrderEntry = nullptr;
};

// The kernel of a program for one way of running it, or null where the program or the machine
// does not allow one, or while kernels are turned off.
std::shared_ptr<NativeBlockKernel> CompileNativeBlockKernel(const BlockProgram& program,
                                                            bool inOrder);

// Whether this build and this machine make kernels at all.
bool NativeBlockKernelsAvailable();

// Programs first run while kernels are turned off run in the interpreter until they are built
// again: for comparing the two.
void SetNativeKernelsEnabled(bool enabled);

} // namespace curvix
