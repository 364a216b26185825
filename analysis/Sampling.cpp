#include "analysis/Sampling.h"

namespace curvix::analysis {

Samples TakeSamples(Target& target, long double a, long double b) {
    Samples samples;
    const int intervals = a < b ? kSampleIntervals : 0;
    samples.xs.resize(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i < intervals; ++i)
        samples.xs[static_cast<std::size_t>(i)] = a + (b - a) * i / intervals;
    samples.xs.back() = b;
    // A hundredth of the smallest feature the grid is meant to resolve (a thousandth of the
    // interval): large enough that the rounding of the values, a few ulp each, does not decide
    // the sign of a five-point difference near an extremum, and small enough that its error
    // (the step to the fourth power) moves the sign change far less than the values can tell.
    samples.slopeStep = (b - a) * 1e-5L;
    target.Sample(samples.xs, samples.values, samples.defined);
    return samples;
}

} // namespace curvix::analysis
