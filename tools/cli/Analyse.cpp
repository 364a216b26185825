#include "tools/cli/Analyse.h"

#include <optional>
#include <string>

#include "analysis/Analysis.h"

namespace curvix::cli {
namespace {

bool Refused(const std::optional<std::string>& refusal) {
    if (refusal)
        std::fprintf(stderr, "curvix-cli: %s\n", refusal->c_str());
    return refusal.has_value();
}

} // namespace

bool PrintPoints(MathFunc& function, MathFunc* with, long double from, long double to,
                 std::FILE* out) {
    const analysis::PointsResult result =
        with == nullptr ? analysis::FindRootsAndExtrema(function, from, to)
                        : analysis::FindIntersections(function, *with, from, to);
    if (Refused(result.refusal))
        return false;
    for (const analysis::SpecialPoint& point : result.points)
        std::fprintf(out, "%s\t%.21Lg\t%.21Lg\n", analysis::KindName(point.kind), point.x, point.y);
    return true;
}

bool PrintIntegral(MathFunc& function, long double from, long double to, std::FILE* out) {
    const analysis::IntegralResult result = analysis::Integrate(function, from, to);
    if (Refused(result.refusal))
        return false;
    if (result.value)
        std::fprintf(out, "%.21Lg\n", *result.value);
    else
        std::fprintf(out, "undefined\n");
    return true;
}

} // namespace curvix::cli
