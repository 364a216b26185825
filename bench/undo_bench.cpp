// What undo costs on every change and on every Undo: taking the state of the document (its bytes
// and the values of its free globals) and giving a state back, which reads and compiles every
// function again. Each case works on a document of N functions, half of which call the next one.
//   TakeState/N      the state after a change, as every change of the document takes it
//   RecordStep/N     the same, kept as a step of the history
//   RestoreState/N   one Undo: the document put back from a state

#include <benchmark/benchmark.h>

#include <string>

#include "document/DocumentSnapshot.h"
#include "document/UndoHistory.h"
#include "engine/Function.h"
#include "plot/FuncList.h"
#include "plot/Plotter.h"
#include "plot/SizedPaintBox.h"

namespace {

using namespace curvix;

// A document of n functions, made through a snapshot so that they are compiled once.
void MakeDocument(Plotter& plotter, int n) {
    plotter.functions->Clear();
    for (int i = 0; i < n; ++i)
        plotter.functions->Add(new MathFunc());
    DocumentState state = StateOf(plotter);
    RestoreState(state, plotter);
    for (int i = 0; i < n; ++i)
        (*plotter.functions)[i]->text =
            i % 2 == 0 ? "y=f" + std::to_string(i + 2) + "(x)+_k" : "y=sin(x)*" + std::to_string(i);
    state = StateOf(plotter);
    RestoreState(state, plotter);
}

void TakeState(benchmark::State& state) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    MakeDocument(plotter, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StateOf(plotter));
}
BENCHMARK(TakeState)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RecordStep(benchmark::State& state) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    MakeDocument(plotter, static_cast<int>(state.range(0)));
    UndoHistory history;
    history.Reset(StateOf(plotter));
    MathFunc& first = *(*plotter.functions)[0];
    for (auto _ : state) {
        first.errorLine = !first.errorLine;
        benchmark::DoNotOptimize(history.Record("Error Line of f1", StateOf(plotter)));
    }
}
BENCHMARK(RecordStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RestoreStateOf(benchmark::State& state) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    MakeDocument(plotter, static_cast<int>(state.range(0)));
    const DocumentState before = StateOf(plotter);
    (*plotter.functions)[0]->errorLine = !(*plotter.functions)[0]->errorLine;
    const DocumentState after = StateOf(plotter);
    bool back = true;
    for (auto _ : state) {
        if (!RestoreState(back ? before : after, plotter))
            state.SkipWithError("the state did not restore");
        back = !back;
    }
}
BENCHMARK(RestoreStateOf)
    ->Name("RestoreState")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
