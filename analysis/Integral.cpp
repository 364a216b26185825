// The integral by the double-exponential (tanh-sinh) rule: x = c + r tanh(pi/2 sinh u) crowds
// the nodes toward both ends so fast that integrable singularities there (ln x or 1/sqrt(x) at 0)
// cost nothing special, and a smooth integrand converges to the format's precision in a few
// halvings of the step. A panel that does not converge is halved; one that still does not when
// it cannot be halved any more holds a pole or a singularity the format cannot resolve.

#include <cmath>
#include <numbers>

#include "analysis/Analysis.h"
#include "analysis/Sampling.h"
#include "analysis/Singularities.h"
#include "analysis/StateGuard.h"

namespace curvix::analysis {
namespace {

constexpr int kFirstCheckedLevel = 3;
constexpr int kLastLevel = 8;
// Beyond this u the distance of a node from its end underflows.
constexpr long double kLastU = 9.0L;
constexpr long double kTolerance = 1e-18L;
constexpr int kDeepestHalving = 80;
constexpr long kEvaluationBudget = 4000000;

enum class Outcome { Converged, Unconverged, Undefined };

class Quadrature {
public:
    explicit Quadrature(Target& target) : target(target) {}

    // The integral over [a, b], a < b, as the sum of converged panels.
    bool Integrate(long double a, long double b, long double& value) {
        value = 0.0L;
        return Panel(a, b, 0, value);
    }

    // The absolute integral of the first attempt on the whole interval: a panel is done when
    // its levels agree to a part of that. Measured against the panel's own, a panel around a
    // corner or a jump would never be done, however narrow.
    long double scale = 0.0L;

private:
    bool Panel(long double a, long double b, int depth, long double& total) {
        long double value = 0.0L;
        const Outcome outcome = TanhSinh(a, b, value);
        if (outcome == Outcome::Undefined)
            return false;
        if (outcome == Outcome::Converged) {
            total += value;
            return true;
        }
        const long double middle = a + (b - a) / 2;
        if (depth >= kDeepestHalving || !(a < middle && middle < b))
            return false;
        return Panel(a, middle, depth + 1, total) && Panel(middle, b, depth + 1, total);
    }

    // The nodes of one level: u = 0, 1, 2, ... at level 0 and the odd multiples of its step
    // after, each giving a node near either end, until the nodes reach the ends.
    Outcome Level(long double a, long double b, int level, long double& sum, long double& size) {
        const long double centre = a + (b - a) / 2;
        const long double radius = (b - a) / 2;
        const long double step = std::ldexp(1.0L, -level);
        xs.clear();
        weights.clear();
        if (level == 0) {
            xs.push_back(centre);
            weights.push_back(std::numbers::pi_v<long double> / 2);
        }
        for (long double u = level == 0 ? 1.0L : step; u <= kLastU;
             u += level == 0 ? 1 : 2 * step) {
            const long double s = std::numbers::pi_v<long double> / 2 * std::sinh(u);
            // 1 - tanh(s), without the cancellation
            const long double distance = radius * 2 / (std::exp(2 * s) + 1);
            const long double weight =
                std::numbers::pi_v<long double> / 2 * std::cosh(u) / std::pow(std::cosh(s), 2);
            const long double left = a + distance;
            const long double right = b - distance;
            if (!(left > a && left < b) && !(right < b && right > a))
                break;
            if (left > a && left < b) {
                xs.push_back(left);
                weights.push_back(weight);
            }
            if (right < b && right > a) {
                xs.push_back(right);
                weights.push_back(weight);
            }
        }
        evaluations += static_cast<long>(xs.size());
        if (evaluations > kEvaluationBudget)
            return Outcome::Undefined;
        target.Sample(xs, values, defined);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (!defined[i])
                return Outcome::Undefined;
            const long double term = weights[i] * radius * values[i];
            sum += term;
            size += std::fabs(term);
        }
        return Outcome::Converged;
    }

    Outcome TanhSinh(long double a, long double b, long double& value) {
        long double sum = 0.0L;
        long double size = 0.0L;
        long double previous = 0.0L;
        for (int level = 0; level <= kLastLevel; ++level) {
            if (Level(a, b, level, sum, size) == Outcome::Undefined)
                return Outcome::Undefined;
            const long double step = std::ldexp(1.0L, -level);
            value = sum * step;
            const long double difference = std::fabs(value - previous);
            previous = value;
            if (level >= kFirstCheckedLevel &&
                difference <= kTolerance * std::fmax(size * step, scale))
                return Outcome::Converged;
        }
        if (scale == 0)
            scale = size * std::ldexp(1.0L, -kLastLevel);
        return Outcome::Unconverged;
    }

    Target& target;
    long evaluations = 0;
    std::vector<long double> xs, weights, values;
    std::vector<bool> defined;
};

} // namespace

IntegralResult Integrate(MathFunc& function, long double a, long double b) {
    IntegralResult result;
    StateGuard guard({&function});
    if ((result.refusal = guard.Refusal()))
        return result;
    if (a == b) {
        result.value = 0.0L;
        return result;
    }
    const long double low = std::fmin(a, b);
    const long double high = std::fmax(a, b);
    FunctionTarget target(function);
    // An undefined point strictly inside makes the integral undefined, even where the rule's
    // nodes would step over it.
    const Samples samples = TakeSamples(target, low, high);
    for (std::size_t i = 1; i + 1 < samples.xs.size(); ++i)
        if (!samples.defined[i])
            return result;
    if (SingularInside(target, samples))
        return result;
    long double value = 0.0L;
    Quadrature quadrature(target);
    if (quadrature.Integrate(low, high, value))
        result.value = a < b ? value : -value;
    return result;
}

} // namespace curvix::analysis
