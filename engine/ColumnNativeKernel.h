#pragma once
// A column program translated into machine code for the x87 unit: one evaluation with the
// accumulator in the unit's top register and every variable and temporary read from its address
// when the instruction runs, exactly as the loop over the instructions does; numbers of the code
// are built in, as the code runs as compiled until its list changes. The operations the unit
// computes itself (arithmetic, squares, square roots, magnitudes) and the assignments to
// variables already set run inline; powers, atan2, the library's functions and first
// assignments go through the same steps the loop takes, with the unit's stack empty across the
// call. A call evaluates the callee as the loop does, except that a short callee that calls
// nothing itself is built into its caller's code, for as long as the callee's code stays as it
// was when the kernel was made. The results are therefore bit for bit those of the loop.
//
// Where the machine is not x86-64, the code generator is missing, or executable memory is
// refused, no kernel is made and the loop runs the program.

#include <memory>

namespace curvix {

class MathFunc;
struct ColumnProgram;

class ColumnNativeKernel {
public:
    using Entry = void (*)();

    virtual ~ColumnNativeKernel() = default;
    // One evaluation of a function that is not busy, as Evaluate makes it: busy while it runs,
    // evalError set, and "y" 0 when undefined.
    void Run() const { entry(); }

protected:
    Entry entry = nullptr;
};

// The kernel of the program of function, or null where the machine does not allow one, or while
// kernels are turned off. The kernel reads the program's instructions and temporaries where they
// are, so it lives no longer than they stay unchanged.
std::unique_ptr<ColumnNativeKernel> CompileColumnNativeKernel(const ColumnProgram& program,
                                                              MathFunc& function);

// Whether this build and this machine make kernels at all.
bool ColumnNativeKernelsAvailable();

// Programs first evaluated while kernels are turned off run in the loop until they are built
// again: for comparing the two.
void SetColumnNativeKernelsEnabled(bool enabled);

} // namespace curvix
