#pragma once
// Exact answers about one function on a closed interval [a, b]: where it is zero, where it is
// smallest and largest, where it meets another function, and its integral, each to the last
// digit the extended format holds.
//
// Only functions that keep no state are analysed: a function whose value depends on earlier
// evaluations (it keeps a variable from one evaluation to the next, or reads a global that
// another function writes) would answer differently from the curve, and evaluating it would
// change the next picture. Such a function is refused with a message. Every variable of the
// functions analysed, of the functions they call and every global holds afterwards exactly what
// it held before.

#include <optional>
#include <string>
#include <vector>

namespace curvix {
class MathFunc;
}

namespace curvix::analysis {

enum class PointKind { Root, Minimum, Maximum, Intersection, AxisCrossing };

// "root", "minimum", "maximum", "intersection", "y-intercept".
const char* KindName(PointKind kind);

struct SpecialPoint {
    PointKind kind;
    long double x;
    long double y; // the function's value at x (of the first function for an intersection)
};

// The points in increasing x, or a refusal.
struct PointsResult {
    std::optional<std::string> refusal;
    std::vector<SpecialPoint> points;
};

struct IntegralResult {
    std::optional<std::string> refusal;
    // Nothing when the function is undefined somewhere strictly inside or the integral diverges.
    std::optional<long double> value;
};

// The refusal of a function that keeps state, or nothing when it can be analysed.
std::optional<std::string> RefusalOf(const MathFunc& function);

// Roots (crossings, and touching points: extrema whose value is 0), interior minima and maxima.
// A point that is both a touching root and an extremum is listed as both, the root first.
PointsResult FindRootsAndExtrema(MathFunc& function, long double a, long double b);

// The points where first and second take the same value, with the first's value there.
PointsResult FindIntersections(MathFunc& first, MathFunc& second, long double a, long double b);

// The integral from a to b (negative when b < a).
IntegralResult Integrate(MathFunc& function, long double a, long double b);

// The function's value at x, evaluated under the same rules; nothing when undefined.
std::optional<long double> ValueAt(MathFunc& function, long double x);

} // namespace curvix::analysis
