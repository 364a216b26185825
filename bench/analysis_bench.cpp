// The analysis of one function over a whole picture's width (x from -5 to 5, a picture of a
// thousand pixels at the factory scale): the special points (roots, extrema), the points a
// picture marks for a picked function (with the intersections with another curve and the y
// axis), and the integral, for the functions of the engine benchmark. Native/E1 is the same
// search written straight in C++ for sin(x)/x (the grid, the sign changes, the bisection to
// adjacent extended reals), the floor under what Curvix's search can cost.
//
// Run: build/release/bench/analysis_bench (the figure to hold: well under 50 ms per search).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/PicturePoints.h"
#include "engine/Function.h"

namespace {

constexpr long double kFrom = -5.0L;
constexpr long double kTo = 5.0L;

struct Case {
    const char* id;
    const char* text;
    const char* callee; // a second function f1 the first may call, or null
};

const Case kCases[] = {
    {"E1", "y=sin(x)/x", nullptr},
    {"E2", "y=x^2+3*x-1", nullptr},
    {"E3", "a=x+1", nullptr},
    {"E4", "a=x+1; y=f1(a)*2", "y=x^2"},
    {"E5", "y=exp(-x^2)*cos(5*x)", nullptr},
    {"E6", "y=sqrt(1-x^2)", nullptr},
    {"E7", "n=n+1; y=n*x", nullptr},
};

// The case's functions: the callee, when there is one, is f1 and made first.
struct Functions {
    explicit Functions(const Case& c) {
        if (c.callee != nullptr) {
            callee = std::make_unique<MathFuncHolder>("f1", c.callee);
        }
        function = std::make_unique<MathFuncHolder>("g", c.text);
    }
    struct MathFuncHolder {
        MathFuncHolder(const std::string& name, const char* text) {
            function.SetName(name);
            function.SetText(text);
        }
        curvix::MathFunc function;
    };
    std::unique_ptr<MathFuncHolder> callee;
    std::unique_ptr<MathFuncHolder> function;
    curvix::MathFunc& Main() { return function->function; }
};

void RootsAndExtrema(benchmark::State& state, const Case& c) {
    Functions functions(c);
    std::size_t found = 0;
    for (auto _ : state) {
        const curvix::analysis::PointsResult result =
            curvix::analysis::FindRootsAndExtrema(functions.Main(), kFrom, kTo);
        found = result.points.size();
        benchmark::DoNotOptimize(found);
        state.SetLabel(result.refusal ? "refused" : "");
    }
    state.counters["points"] = static_cast<double>(found);
}

void PicturePoints(benchmark::State& state, const Case& c) {
    Functions functions(c);
    curvix::MathFunc other;
    other.SetName("other");
    other.SetText("y=0.1*cos(x)");
    std::size_t found = 0;
    for (auto _ : state) {
        const curvix::analysis::PointsResult result =
            curvix::analysis::PointsForPicture(functions.Main(), {&other}, kFrom, kTo);
        found = result.points.size();
        benchmark::DoNotOptimize(found);
        state.SetLabel(result.refusal ? "refused" : "");
    }
    state.counters["points"] = static_cast<double>(found);
}

void Integral(benchmark::State& state, const Case& c) {
    Functions functions(c);
    for (auto _ : state) {
        const curvix::analysis::IntegralResult result =
            curvix::analysis::Integrate(functions.Main(), kFrom, kTo);
        benchmark::DoNotOptimize(result.value);
        state.SetLabel(result.refusal ? "refused" : (result.value ? "" : "undefined"));
    }
}

long double NativeSinc(long double x) {
    return sinl(x) / x;
}

// The grid and the bisection of Curvix's search, without the engine.
void NativeRoots(benchmark::State& state) {
    constexpr int intervals = 8192;
    std::vector<long double> xs(intervals + 1), values(intervals + 1);
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (int i = 0; i <= intervals; ++i) {
            xs[i] = kFrom + (kTo - kFrom) * i / intervals;
            values[i] = NativeSinc(xs[i]);
        }
        for (int i = 0; i < intervals; ++i) {
            if (!(std::isfinite(values[i]) && std::isfinite(values[i + 1])) ||
                (values[i] < 0) == (values[i + 1] < 0))
                continue;
            long double lo = xs[i], hi = xs[i + 1];
            const bool loNegative = values[i] < 0;
            for (;;) {
                const long double middle = lo + (hi - lo) / 2;
                if (middle <= lo || middle >= hi)
                    break;
                (((NativeSinc(middle) < 0) == loNegative) ? lo : hi) = middle;
            }
            benchmark::DoNotOptimize(lo);
            ++found;
        }
    }
    state.counters["points"] = static_cast<double>(found);
}

int Register() {
    for (const Case& c : kCases) {
        const std::string id = c.id;
        benchmark::RegisterBenchmark(("Points/" + id).c_str(), RootsAndExtrema, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PicturePoints/" + id).c_str(), PicturePoints, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Integral/" + id).c_str(), Integral, c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Native/E1", NativeRoots)->Unit(benchmark::kMillisecond);
    return 0;
}

const int registered = Register();

} // namespace

BENCHMARK_MAIN();
