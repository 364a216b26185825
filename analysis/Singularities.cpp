#include "analysis/Singularities.h"

#include <cmath>

#include "analysis/Refine.h"

namespace curvix::analysis {
namespace {

// A smooth extremum between samples lies within a small part of the samples' drop of the best
// sample; the search beside a pole runs up it to values far beyond.
constexpr long double kPoleGrowth = 1e6L;

bool SignChangeAcrossPole(Target& target, const Samples& samples, std::size_t i) {
    const long double fa = samples.values[i];
    const long double fb = samples.values[i + 1];
    if (fa == 0 || fb == 0 || (fa < 0) == (fb < 0))
        return false;
    bool pole = false;
    RefineRoot(target, samples.xs[i], fa, samples.xs[i + 1], fb, &pole);
    return pole;
}

bool ExtremumUpAPole(Target& target, const Samples& samples, std::size_t i) {
    const std::vector<long double>& v = samples.values;
    const bool maximum = v[i - 1] < v[i] && v[i + 1] < v[i];
    const bool minimum = v[i - 1] > v[i] && v[i + 1] > v[i];
    if (!maximum && !minimum)
        return false;
    const std::optional<Found> found =
        RefineExtremum(target, samples.xs[i - 1], samples.xs[i + 1], samples.xs[i], v[i], maximum,
                       samples.slopeStep);
    if (!found)
        return true; // undefined on the way: no integral either
    const long double drop =
        std::fabs(v[i] - (maximum ? std::fmin(v[i - 1], v[i + 1]) : std::fmax(v[i - 1], v[i + 1])));
    return std::fabs(found->value - v[i]) > kPoleGrowth * drop + std::fabs(v[i]);
}

} // namespace

bool SingularInside(Target& target, const Samples& samples) {
    const std::size_t n = samples.xs.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (samples.defined[i] && samples.defined[i + 1] &&
            SignChangeAcrossPole(target, samples, i))
            return true;
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (samples.defined[i - 1] && samples.defined[i] && samples.defined[i + 1] &&
            ExtremumUpAPole(target, samples, i))
            return true;
    return false;
}

} // namespace curvix::analysis
