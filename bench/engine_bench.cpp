// The evaluator against hand-written C++ computing the same definitions in the same extended
// precision with the same domain tests, and against muparser (double precision) where it is
// installed. Each run sweeps 3840 x values over [-10, 10], one pixel column of a wide picture
// each.
//
// Curvix/<case> evaluates column by column through the function's x and y slots (set "x",
// Evaluate, test evalError, read "y"). CurvixBlock/<case> evaluates the way the curve drawing
// does: blocks of kBlockSize columns where the definition qualifies for block evaluation (its
// label says "blocks"), otherwise column by column ("in order"). CurvixNamed/E2 goes through the
// stores' named access. Read the counter ns_per_eval, or items_per_second, in the output;
// scripts/bench-ratios.py turns a JSON run into the table of Curvix/Native ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/BlockProgram.h"
#include "engine/Function.h"

#ifdef CURVIX_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using curvix::MathFunc;
using curvix::UserVars;
using curvix::Variable;

constexpr int kSamples = 3840;

const std::vector<long double>& Sweep() {
    static const std::vector<long double> xs = [] {
        std::vector<long double> values(kSamples);
        for (int i = 0; i < kSamples; ++i)
            values[static_cast<std::size_t>(i)] = -10.0L + 20.0L * i / kSamples;
        return values;
    }();
    return xs;
}

// The outcome of one sweep, reported so that every variant of a case can be compared: the
// number of undefined points must agree, and the sum of the defined values nearly so.
struct SweepTally {
    long double sum = 0;
    long undefined = 0;
};

void Report(benchmark::State& state, const SweepTally& tally) {
    benchmark::DoNotOptimize(tally.sum);
    const auto evaluations = static_cast<double>(kSamples);
    state.SetItemsProcessed(state.iterations() * kSamples);
    // Seconds per (evaluations * 1e-9) is nanoseconds per evaluation.
    state.counters["ns_per_eval"] =
        benchmark::Counter(evaluations * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
    state.counters["undefined_per_sweep"] = benchmark::Counter(static_cast<double>(tally.undefined),
                                                               benchmark::Counter::kAvgIterations);
}

// ---- Curvix ------------------------------------------------------------------------------

struct Definition {
    const char* text;
    const char* helper; // the text of f1 when the case calls it, else null
};

// The functions of one case: the helper (if any) is f1, the measured definition the last made.
class Functions {
public:
    explicit Functions(const Definition& definition) {
        if (definition.helper != nullptr) {
            helper = std::make_unique<MathFunc>();
            helper->SetText(definition.helper);
        }
        measured = std::make_unique<MathFunc>();
        measured->SetText(definition.text);
    }
    MathFunc& Measured() { return *measured; }

private:
    // Declared in this order so that the caller goes before its callee.
    std::unique_ptr<MathFunc> helper;
    std::unique_ptr<MathFunc> measured;
};

void ColumnSweep(benchmark::State& state, MathFunc& function) {
    Variable* x = function.XSlot();
    Variable* y = function.YSlot();
    SweepTally tally;
    for (auto _ : state) {
        for (long double value : Sweep()) {
            UserVars::Assign(x, value);
            function.Evaluate();
            if (curvix::evalError)
                ++tally.undefined;
            else
                tally.sum += y->value;
        }
    }
    Report(state, tally);
}

void CurvixNamed(benchmark::State& state, Definition definition) {
    Functions functions(definition);
    MathFunc& function = functions.Measured();
    SweepTally tally;
    for (auto _ : state) {
        for (long double value : Sweep()) {
            function.vars.Set("x", value);
            function.Evaluate();
            if (curvix::evalError)
                ++tally.undefined;
            else
                tally.sum += function.vars.Get("y");
        }
    }
    Report(state, tally);
}

// Blocks of kBlockSize arguments, each block settled to the state that evaluating its arguments
// one at a time leaves.
void BlockSweep(benchmark::State& state, MathFunc& function) {
    auto result = std::make_unique<curvix::BlockResult>();
    const std::vector<long double>& xs = Sweep();
    SweepTally tally;
    for (auto _ : state) {
        for (int start = 0; start < kSamples; start += curvix::kBlockSize) {
            int count = std::min(curvix::kBlockSize, kSamples - start);
            function.EvaluateSequence(xs.data() + start, count, *result);
            for (int lane = 0; lane < count; ++lane) {
                if (result->error[lane])
                    ++tally.undefined;
                else
                    tally.sum += result->y[lane];
            }
        }
    }
    Report(state, tally);
}

void CurvixDrawing(benchmark::State& state, Definition definition) {
    Functions functions(definition);
    MathFunc& function = functions.Measured();
    state.SetLabel(function.CanEvaluateBlock() ? "blocks" : "in order");
    if (function.CanEvaluateBlock())
        BlockSweep(state, function);
    else
        ColumnSweep(state, function);
}

void CurvixColumns(benchmark::State& state, Definition definition) {
    Functions functions(definition);
    ColumnSweep(state, functions.Measured());
}

// ---- Native ------------------------------------------------------------------------------

// The variables of a definition that live from one evaluation to the next.
struct NativeVars {
    long double y = 0;
    long double n = 0;
    long double observed = 0; // what is computed but never read as y
};

using NativeFunction = bool (*)(long double, NativeVars&);

// The function is a template argument so that the compiler inlines it into the sweep.
template <NativeFunction native> void NativeSweep(benchmark::State& state) {
    NativeVars vars;
    SweepTally tally;
    for (auto _ : state) {
        for (long double x : Sweep()) {
            if (native(x, vars)) {
                tally.sum += vars.y;
            } else {
                vars.y = 0;
                ++tally.undefined;
            }
        }
    }
    // A copy, so that vars itself never needs an address and stays in registers.
    long double observed = vars.observed;
    benchmark::DoNotOptimize(observed);
    Report(state, tally);
}

// y=sin(x)/x
bool NativeE1(long double x, NativeVars& v) {
    if (x == 0)
        return false;
    v.y = std::sin(x) / x;
    return true;
}
// y=x^2+3*x-1
bool NativeE2(long double x, NativeVars& v) {
    v.y = x * x + 3 * x - 1;
    return true;
}
// a=x+1 (y never assigned). The value of a goes into a running sum: the cheapest way to keep the
// compiler from dropping a computation nobody reads.
bool NativeE3(long double x, NativeVars& v) {
    long double a = x + 1;
    v.observed += a;
    return true;
}
// a=x+1; y=f1(a)*2 with f1: y=x^2
bool NativeE4(long double x, NativeVars& v) {
    long double a = x + 1;
    v.y = (a * a) * 2;
    return true;
}
// y=exp(-x^2)*cos(5*x)
bool NativeE5(long double x, NativeVars& v) {
    v.y = std::exp(-(x * x)) * std::cos(5 * x);
    return true;
}
// y=sqrt(1-x^2)
bool NativeE6(long double x, NativeVars& v) {
    long double t = 1 - x * x;
    if (t < 0)
        return false;
    v.y = std::sqrt(t);
    return true;
}
// y=x: what a sweep costs beyond computing, the argument read and the value kept.
bool NativeCopy(long double x, NativeVars& v) {
    v.y = x;
    return true;
}
// n=n+1; y=n*x
bool NativeE7(long double x, NativeVars& v) {
    v.n = v.n + 1;
    v.y = v.n * x;
    return true;
}

// ---- muparser -----------------------------------------------------------------------------

#ifdef CURVIX_HAVE_MUPARSER
double SquareOf(double v) {
    return v * v;
}

struct MuCase {
    const char* expression;
    bool countsCalls; // E7: n is updated here before each evaluation
};

void Muparser(benchmark::State& state, MuCase definition) {
    double x = 0;
    double a = 0;
    double n = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("a", &a);
    parser.DefineVar("n", &n);
    parser.DefineFun("f1", SquareOf);
    parser.SetExpr(definition.expression);
    SweepTally tally;
    for (auto _ : state) {
        for (long double value : Sweep()) {
            x = static_cast<double>(value);
            if (definition.countsCalls)
                n += 1;
            double y = parser.Eval();
            if (std::isnan(y) || std::isinf(y))
                ++tally.undefined;
            else
                tally.sum += y;
        }
    }
    Report(state, tally);
}
#endif

// ---- The cases ------------------------------------------------------------------------------

struct Case {
    const char* id;
    Definition curvix;
    void (*native)(benchmark::State&);
    const char* muparser;
    bool countsCalls = false;
};

const Case kCases[] = {
    {"E1", {"y=sin(x)/x", nullptr}, NativeSweep<NativeE1>, "sin(x)/x"},
    {"E2", {"y=x^2+3*x-1", nullptr}, NativeSweep<NativeE2>, "x^2+3*x-1"},
    {"E3", {"a=x+1", nullptr}, NativeSweep<NativeE3>, "a=x+1"},
    {"E4", {"a=x+1; y=f1(a)*2", "y=x^2"}, NativeSweep<NativeE4>, "a=x+1, f1(a)*2"},
    {"E5", {"y=exp(-x^2)*cos(5*x)", nullptr}, NativeSweep<NativeE5>, "exp(-x^2)*cos(5*x)"},
    {"E6", {"y=sqrt(1-x^2)", nullptr}, NativeSweep<NativeE6>, "sqrt(1-x^2)"},
    {"E7", {"n=n+1; y=n*x", nullptr}, NativeSweep<NativeE7>, "n*x", true},
    // No goal: the floor under every case. A block stores each value in 80 bits and the sweep
    // reads it back, which the native code, keeping it in a register, never does.
    {"Copy", {"y=x", nullptr}, NativeSweep<NativeCopy>, "x"},
};

int RegisterAll() {
    for (const Case& c : kCases) {
        std::string id = c.id;
        benchmark::RegisterBenchmark(("Curvix/" + id).c_str(), CurvixColumns, c.curvix);
        benchmark::RegisterBenchmark(("CurvixBlock/" + id).c_str(), CurvixDrawing, c.curvix);
        benchmark::RegisterBenchmark(("Native/" + id).c_str(), c.native);
#ifdef CURVIX_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("muparser/" + id).c_str(), Muparser,
                                     MuCase{c.muparser, c.countsCalls});
#endif
    }
    // The same sweep through the stores' named access, to show what the slots save.
    benchmark::RegisterBenchmark("CurvixNamed/E2", CurvixNamed, kCases[1].curvix);
    return 0;
}

const int registered = RegisterAll();

} // namespace

BENCHMARK_MAIN();
