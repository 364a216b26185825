// Special points: the function is sampled on a fine grid, every sign change and every local
// extremum of the samples is a bracket, and each bracket is narrowed to its point.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "analysis/Analysis.h"
#include "analysis/OrderedReal.h"
#include "analysis/Refine.h"
#include "analysis/Sampling.h"
#include "analysis/StateGuard.h"

namespace curvix::analysis {
namespace {

// Points found twice (a zero among the samples that is also a touching root) are one point.
constexpr RealKey kSamePoint = 4;

struct Search {
    Target& target;
    const Samples& samples;
    bool extrema; // report minima and maxima, not only the touching roots
    std::vector<Found> roots;
    std::vector<SpecialPoint> extremes;

    void Root(long double a, long double fa, long double b, long double fb) {
        if (std::optional<Found> root = RefineRoot(target, a, fa, b, fb))
            roots.push_back(*root);
    }

    void ZerosAndCrossings() {
        const std::vector<long double>& x = samples.xs;
        const std::vector<long double>& v = samples.values;
        const std::vector<bool>& ok = samples.defined;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // A run of exact zeros is one root, where it begins.
            if (ok[i] && v[i] == 0 && !(i > 0 && ok[i - 1] && v[i - 1] == 0))
                roots.push_back({x[i], 0.0L});
            if (i + 1 < x.size() && ok[i] && ok[i + 1] && v[i] != 0 && v[i + 1] != 0 &&
                (v[i] < 0) != (v[i + 1] < 0))
                Root(x[i], v[i], x[i + 1], v[i + 1]);
        }
    }

    // Runs of equal samples, each a candidate when both neighbouring runs lie on the same side.
    void Extrema() {
        const std::vector<long double>& x = samples.xs;
        const std::vector<long double>& v = samples.values;
        const std::vector<bool>& ok = samples.defined;
        const std::size_t n = x.size();
        for (std::size_t first = 1; first + 1 < n; ++first) {
            if (!ok[first] || !ok[first - 1] || v[first - 1] == v[first])
                continue;
            std::size_t last = first;
            while (last + 1 < n && ok[last + 1] && v[last + 1] == v[first])
                ++last;
            if (last + 1 >= n || !ok[last + 1])
                continue;
            const long double before = v[first - 1];
            const long double after = v[last + 1];
            const long double value = v[first];
            const bool maximum = before < value && after < value;
            const bool minimum = before > value && after > value;
            if (maximum || minimum)
                Extremum(first - 1, last + 1, first, maximum);
            first = last;
        }
    }

    void Extremum(std::size_t lo, std::size_t hi, std::size_t start, bool maximum) {
        const std::vector<long double>& x = samples.xs;
        const std::vector<long double>& v = samples.values;
        std::optional<Found> found =
            RefineExtremum(target, x[lo], x[hi], x[start], v[start], maximum, samples.slopeStep);
        if (!found || !(x.front() < found->x && found->x < x.back()))
            return;
        // Near a smooth extremum the samples come within a quarter of their own drop of the
        // extreme value; beside a pole the search runs up the pole.
        const long double drop =
            std::fabs(v[start] - (maximum ? std::fmin(v[lo], v[hi]) : std::fmax(v[lo], v[hi])));
        if (std::fabs(found->value - v[start]) > drop)
            return;
        if (found->value == 0) {
            found->x = ZeroInRun(target, x[lo], found->x, x[hi]);
            roots.push_back(*found);
        }
        if (extrema)
            extremes.push_back(
                {maximum ? PointKind::Maximum : PointKind::Minimum, found->x, found->value});
        // Two roots closer than the samples: the extremum lies across zero from every sample
        // around it.
        if (found->value != 0 && v[start] != 0 && (found->value < 0) != (v[start] < 0)) {
            std::size_t left = lo;
            while (left + 1 < hi && x[left + 1] < found->x)
                ++left;
            std::size_t right = hi;
            while (right - 1 > lo && x[right - 1] > found->x)
                --right;
            Root(x[left], v[left], found->x, found->value);
            Root(found->x, found->value, x[right], v[right]);
        }
    }
};

bool Earlier(const SpecialPoint& a, const SpecialPoint& b) {
    return std::tie(a.x, a.kind) < std::tie(b.x, b.kind);
}

void SortAndMerge(std::vector<SpecialPoint>& points) {
    std::sort(points.begin(), points.end(), Earlier);
    std::vector<SpecialPoint> merged;
    for (const SpecialPoint& point : points) {
        bool seen = false;
        for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
            if (KeyOf(point.x) - KeyOf(it->x) > kSamePoint)
                break;
            seen = seen || it->kind == point.kind;
        }
        if (!seen)
            merged.push_back(point);
    }
    points = std::move(merged);
}

Search Run(Target& target, const Samples& samples, bool extrema) {
    Search search{target, samples, extrema, {}, {}};
    search.ZerosAndCrossings();
    search.Extrema();
    return search;
}

} // namespace

const char* KindName(PointKind kind) {
    switch (kind) {
    case PointKind::Root:
        return "root";
    case PointKind::Minimum:
        return "minimum";
    case PointKind::Maximum:
        return "maximum";
    case PointKind::Intersection:
        return "intersection";
    case PointKind::AxisCrossing:
        return "y-intercept";
    }
    return "";
}

PointsResult FindRootsAndExtrema(MathFunc& function, long double a, long double b) {
    PointsResult result;
    StateGuard guard({&function});
    if ((result.refusal = guard.Refusal()))
        return result;
    FunctionTarget target(function);
    const Samples samples = TakeSamples(target, std::fmin(a, b), std::fmax(a, b));
    Search search = Run(target, samples, true);
    for (const Found& root : search.roots)
        result.points.push_back({PointKind::Root, root.x, root.value});
    result.points.insert(result.points.end(), search.extremes.begin(), search.extremes.end());
    SortAndMerge(result.points);
    return result;
}

PointsResult FindIntersections(MathFunc& first, MathFunc& second, long double a, long double b) {
    PointsResult result;
    StateGuard guard({&first, &second});
    if ((result.refusal = guard.Refusal()))
        return result;
    DifferenceTarget difference(first, second);
    const Samples samples = TakeSamples(difference, std::fmin(a, b), std::fmax(a, b));
    Search search = Run(difference, samples, false);
    FunctionTarget value(first);
    for (const Found& meeting : search.roots) {
        long double y = 0.0L;
        if (value.At(meeting.x, y))
            result.points.push_back({PointKind::Intersection, meeting.x, y});
    }
    SortAndMerge(result.points);
    return result;
}

std::optional<long double> ValueAt(MathFunc& function, long double x) {
    StateGuard guard({&function});
    if (guard.Refusal())
        return std::nullopt;
    FunctionTarget target(function);
    long double value = 0.0L;
    if (!target.At(x, value))
        return std::nullopt;
    return value;
}

} // namespace curvix::analysis
