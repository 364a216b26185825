#pragma once
// A block program translated into machine code for the x87 unit, for the definitions made only of
// operations that the unit computes itself (arithmetic, powers by whole constants, square roots,
// absolute values). Each lane runs the whole program with its values on the unit's register
// stack, so that nothing is stored in memory between two operations; a value that several
// operations read is kept for the lane in a scratch slot. The results are bit for bit those of
// the block evaluator: the same operations in the same extended precision, failures tested the
// same way, and a lane's reach being its earliest failure point.
//
// Definitions that call the library's functions stay with the block evaluator: it calls one
// function for the whole block at a time, which is faster than alternating calls lane by lane.
// Where the machine is not x86-64, the code generator is missing, or executable memory is
// refused, no kernel is made either.

#include <cstdint>
#include <memory>

namespace curvix {

struct BlockProgram;

class NativeBlockKernel {
public:
    using Entry = std::int32_t (*)(const long double* xs, long double* ys, bool* errors,
                                   std::int32_t* reach, std::int32_t count);

    virtual ~NativeBlockKernel() = default;
    // Per lane of xs[0..count): the value (0 when undefined), whether it is undefined, and the
    // failure point where it failed first (INT32_MAX when it completed). Returns the number of
    // undefined lanes.
    std::int32_t Run(const long double* xs, long double* ys, bool* errors, std::int32_t* reach,
                     std::int32_t count) const {
        return entry(xs, ys, errors, reach, count);
    }

protected:
    Entry entry = nullptr;
};

// The kernel of a program, or null where the program or the machine does not allow one.
std::shared_ptr<NativeBlockKernel> CompileNativeBlockKernel(const BlockProgram& program);

// Whether this build and this machine make kernels at all.
bool NativeBlockKernelsAvailable();

} // namespace curvix
