#pragma once
// Narrowing a bracket found among the samples to one point, as far as the format allows.

#include <optional>

#include "analysis/Target.h"

namespace curvix::analysis {

struct Found {
    long double x;
    long double value;
};

// The root inside [a, b], where fa and fb have opposite signs and neither is 0: an exact zero,
// or the one of two adjacent extended reals around the crossing where the value is smaller.
// Nothing when the target is undefined somewhere on the way, or when the values do not shrink
// toward the crossing: a pole or a jump changes the sign without passing through zero.
// pole, when given, is set when the values grew toward the crossing.
std::optional<Found> RefineRoot(Target& target, long double a, long double fa, long double b,
                                long double fb, bool* pole = nullptr);

// The largest (or smallest) value strictly between lo and hi, where start lies between them
// with a value beyond both ends' (startValue): the value to the last digit, and x where the
// slope, taken over steps of `step`, changes sign. Nothing when the target is undefined
// somewhere on the way.
std::optional<Found> RefineExtremum(Target& target, long double lo, long double hi,
                                    long double start, long double startValue, bool maximum,
                                    long double step);

// Zero when the run of extended reals around x where the target is exactly zero holds it (x^2
// is zero from -1e-2466 to 1e-2466), otherwise x. lo and hi lie outside the run.
long double ZeroInRun(Target& target, long double lo, long double x, long double hi);

} // namespace curvix::analysis
