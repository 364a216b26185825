#include "analysis/Refine.h"

#include <cmath>

#include "analysis/OrderedReal.h"

namespace curvix::analysis {
namespace {

// A root's values, next to the crossing, are at most this part of the larger sample's: a
// crossing at a jump keeps its size, one at a pole grows.
constexpr long double kShrinkage = 0.5L;
// The interval of values the search of an extremum narrows to, relative to the bracket, after
// which only exact candidates can still improve the value.
constexpr long double kNarrowest = 0x1p-140L;
constexpr int kMaxSteps = 400;
// The part of a value by which a function's evaluation can be off at every point: many ulp where
// it cancels (sin(x)+0.3*cos(3*x) rounds 3*x before its cosine). Where the slope changes sign at
// a point other than the extremum, the value there lies lower by far more.
constexpr long double kEvaluationRounding = 1e-15L;

bool Negative(long double value) {
    return value < 0;
}

long double Ulp(long double value) {
    const long double magnitude = std::fabs(value);
    return std::nextafter(magnitude, INFINITY) - magnitude;
}

// The first key from `from` toward `to` at which the target is not zero, given that it is zero
// at from and not zero at to; from when the target is undefined on the way.
RealKey EdgeOfZero(Target& target, RealKey from, RealKey to) {
    while (from - to > 1 || to - from > 1) {
        const RealKey middle = from + (to - from) / 2;
        long double value = 0.0L;
        if (!target.At(RealOf(middle), value))
            return from;
        (value == 0 ? from : to) = middle;
    }
    return to;
}

} // namespace

std::optional<Found> RefineRoot(Target& target, long double a, long double fa, long double b,
                                long double fb, bool* pole) {
    const long double largest = std::fmax(std::fabs(fa), std::fabs(fb));
    RealKey low = KeyOf(a);
    RealKey high = KeyOf(b);
    while (high - low > 1) {
        const RealKey middle = low + (high - low) / 2;
        const long double x = RealOf(middle);
        long double value = 0.0L;
        if (!target.At(x, value))
            return std::nullopt;
        if (value == 0)
            return Found{x, 0.0L};
        if (Negative(value) == Negative(fa)) {
            low = middle;
            fa = value;
        } else {
            high = middle;
            fb = value;
        }
    }
    const long double closest = std::fmax(std::fabs(fa), std::fabs(fb));
    if (pole != nullptr && closest > largest)
        *pole = true;
    if (closest > largest * kShrinkage)
        return std::nullopt;
    return std::fabs(fa) <= std::fabs(fb) ? Found{RealOf(low), fa} : Found{RealOf(high), fb};
}

namespace {

// The search of one extremum, as a search of the largest value of sign * target.
class ExtremumSearch {
public:
    ExtremumSearch(Target& target, bool maximum) : target(target), sign(maximum ? 1 : -1) {}

    // sign * target at x; false when undefined.
    bool Height(long double x, long double& height) {
        long double value = 0.0L;
        if (!target.At(x, value))
            return false;
        height = sign * value;
        return true;
    }

    // Narrows [lo, hi] by thirds, keeping the part that holds the larger value; where both
    // values are equal the extremum lies between them.
    bool Narrow(long double lo, long double hi, Found& best) {
        const long double narrowest = (hi - lo) * kNarrowest;
        for (int step = 0; step < kMaxSteps; ++step) {
            const long double width = hi - lo;
            if (width <= narrowest)
                break;
            const long double first = lo + width / 3;
            const long double second = hi - width / 3;
            if (!(lo < first && first < second && second < hi))
                break;
            long double h1 = 0.0L;
            long double h2 = 0.0L;
            if (!Height(first, h1) || !Height(second, h2))
                return false;
            Consider(first, h1, best);
            Consider(second, h2, best);
            if (h1 < h2) {
                lo = first;
            } else if (h1 > h2) {
                hi = second;
            } else {
                lo = first;
                hi = second;
            }
        }
        // The few values left between the ends, one by one.
        const RealKey last = KeyOf(hi);
        for (RealKey key = KeyOf(lo); key <= last && key - KeyOf(lo) < 8; ++key) {
            const long double x = RealOf(key);
            long double height = 0.0L;
            if (!Height(x, height))
                return false;
            Consider(x, height, best);
        }
        return true;
    }

    // The sign of the slope at x from a five-point difference; false when undefined.
    bool Slope(long double x, long double step, int& slope) {
        long double values[4];
        const long double offsets[4] = {-2, -1, 1, 2};
        for (int k = 0; k < 4; ++k)
            if (!Height(x + offsets[k] * step, values[k]))
                return false;
        const long double difference = (values[0] - values[3]) + 8 * (values[2] - values[1]);
        slope = difference > 0 ? 1 : (difference < 0 ? -1 : 0);
        return true;
    }

    // Where the slope changes sign between lo and hi, by halving; false when it does not, or
    // the slope is undefined somewhere on the way.
    bool SlopeChange(long double lo, long double hi, long double step, long double& x) {
        int slopeLow = 0;
        int slopeHigh = 0;
        if (!Slope(lo, step, slopeLow) || !Slope(hi, step, slopeHigh) || slopeLow <= 0 ||
            slopeHigh >= 0)
            return false;
        for (int k = 0; k < kMaxSteps; ++k) {
            const long double middle = lo + (hi - lo) / 2;
            if (middle <= lo || middle >= hi)
                break;
            int slope = 0;
            if (!Slope(middle, step, slope))
                return false;
            if (slope == 0) {
                x = middle;
                return true;
            }
            (slope > 0 ? lo : hi) = middle;
        }
        x = lo + (hi - lo) / 2;
        return true;
    }

    static void Consider(long double x, long double height, Found& best) {
        if (height > best.value)
            best = {x, height};
    }

    long double Value(const Found& found) const { return sign * found.value; }

private:
    Target& target;
    long double sign;
};

} // namespace

std::optional<Found> RefineExtremum(Target& target, long double lo, long double hi,
                                    long double start, long double startValue, bool maximum,
                                    long double step) {
    ExtremumSearch search(target, maximum);
    // Candidates that reach the best value first win: zero itself, then where the slope changes
    // sign (for a smooth function far closer to the true x than any value can tell), then the
    // best point of the search by values, which also finds the corner of abs and its kin.
    std::optional<Found> exact;
    long double height = 0.0L;
    if (lo < 0 && 0 < hi && search.Height(0.0L, height))
        exact = Found{0.0L, height};
    std::optional<Found> bySlope;
    long double x = 0.0L;
    if (search.SlopeChange(lo, hi, std::fmax(step, std::fabs(start) * 0x1p-50L), x) &&
        search.Height(x, height))
        bySlope = Found{x, height};
    Found byValue{start, maximum ? startValue : -startValue};
    if (!search.Narrow(lo, hi, byValue))
        return std::nullopt;

    Found best = byValue;
    // The search by values keeps the largest of many rounded values, which lies above the value
    // where the slope changes sign by the rounding of the function's own evaluation: that one is
    // as good, and its x is far better.
    if (bySlope &&
        bySlope->value >= best.value - std::fmax(4 * Ulp(best.value),
                                                 std::fabs(best.value) * kEvaluationRounding))
        best = *bySlope;
    if (exact && exact->value >= best.value)
        best = *exact;
    return Found{best.x, search.Value(best)};
}

long double ZeroInRun(Target& target, long double lo, long double x, long double hi) {
    const long double left = RealOf(EdgeOfZero(target, KeyOf(x), KeyOf(lo)) + 1);
    const long double right = RealOf(EdgeOfZero(target, KeyOf(x), KeyOf(hi)) - 1);
    return left <= 0 && 0 <= right ? 0.0L : x;
}

} // namespace curvix::analysis
