#pragma once
// Recursion that can only end undefined, evaluated without running it. A function whose first
// call comes after operations that cannot fail only (assignments, +, -, *, @, negation) makes it
// at every evaluation; where such first calls lead from function to function back to one already
// on the way, every evaluation on that chain ends at a busy function, undefined. What it leaves is
// known: each function on the chain, up to a callee found busy, runs its statements before the
// call and hands the callee its argument; then, innermost first, each "y" is restored and set to
// 0. Doing just that costs one short step per function instead of an evaluation each.

#include <cstdint>

namespace curvix {

class MathFunc;

// Found anew for every function whenever all of them are compiled.
struct UndefinedChain {
    std::int32_t length = 0; // > 0: the functions on the chain from this one, each once
    std::int32_t builtFromCount = 0;
    std::uint64_t builtFromRevision = 0;
    MathFunc* callee = nullptr; // of the first call, when nothing before it can fail
    // The argument where it is a variable and nothing but operands comes before the call.
    const long double* argument = nullptr;
};

void FindUndefinedChains();
// At the start of an evaluation of a function that is not busy: true when it was evaluated here,
// false when it must run, as code changed by hand on its chain, or the switch, asks.
bool EvaluateUndefinedChain(MathFunc& function);
// On by default; off, every evaluation runs in full, so that tests can compare.
void CutUndefinedChains(bool cut);

} // namespace curvix
