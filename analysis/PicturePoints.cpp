#include "analysis/PicturePoints.h"

#include <algorithm>
#include <cmath>

namespace curvix::analysis {

PointsResult PointsForPicture(MathFunc& picked, const std::vector<MathFunc*>& others,
                              long double from, long double to) {
    PointsResult result = FindRootsAndExtrema(picked, from, to);
    if (result.refusal)
        return result;
    for (MathFunc* other : others) {
        if (other == &picked || RefusalOf(*other))
            continue;
        const PointsResult meetings = FindIntersections(picked, *other, from, to);
        result.points.insert(result.points.end(), meetings.points.begin(), meetings.points.end());
    }
    if (std::fmin(from, to) <= 0 && 0 <= std::fmax(from, to))
        if (const std::optional<long double> y = ValueAt(picked, 0.0L))
            result.points.push_back({PointKind::AxisCrossing, 0.0L, *y});
    std::stable_sort(result.points.begin(), result.points.end(),
                     [](const SpecialPoint& a, const SpecialPoint& b) { return a.x < b.x; });
    return result;
}

} // namespace curvix::analysis
