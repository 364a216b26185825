#pragma once
// Poles between the samples: the function is defined at every sample, yet grows without bound
// somewhere between two of them, so no quadrature rule can see the integral diverge.

#include "analysis/Sampling.h"

namespace curvix::analysis {

// True when the target changes sign across a pole between two samples, or when a local
// extremum of the samples runs up a pole (an even pole such as 1/x^2 keeps its sign).
bool SingularInside(Target& target, const Samples& samples);

} // namespace curvix::analysis
