#pragma once
// The grid on which every search starts.

#include <vector>

#include "analysis/Target.h"

namespace curvix::analysis {

// Intervals of the grid: two roots 1/1000 of the interval apart have at least 8 samples between
// them, and still at least one when they are only 1/8000 apart.
constexpr int kSampleIntervals = 8192;

struct Samples {
    std::vector<long double> xs; // from a to b, both included
    std::vector<long double> values;
    std::vector<bool> defined;
    // The step of the slope's differences near an extremum: small against the features the grid
    // resolves, large against the rounding of the values.
    long double slopeStep = 0.0L;
};

// The samples on [a, b], a <= b; a single one when a == b.
Samples TakeSamples(Target& target, long double a, long double b);

} // namespace curvix::analysis
