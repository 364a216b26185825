// Loading documents with many functions: every function is made, named, given its text and
// compiled, and the calls between them are resolved.
//   Load/N     loading a document of N functions, half of which call the next one

#include <benchmark/benchmark.h>

#include <string>

#include "document/Document.h"
#include "plot/Plotter.h"
#include "plot/SizedPaintBox.h"

namespace {

using namespace curvix;

std::string DocumentOf(int functionCount) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    plotter.functions->Clear();
    {
        DeferredRecompilation once;
        for (int i = 0; i < functionCount; ++i) {
            auto* function = new MathFunc();
            function->SetText(i % 2 == 0 ? "y=f" + std::to_string(i + 2) + "(x)+1"
                                         : "y=sin(x)*" + std::to_string(i));
            plotter.functions->Add(function);
        }
    }
    return DocumentBytes(plotter, 275, 275);
}

void Load(benchmark::State& state) {
    const std::string bytes = DocumentOf(static_cast<int>(state.range(0)));
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    int height = 0, width = 0;
    for (auto _ : state) {
        bool loaded = LoadDocumentFromBytes(bytes, plotter, height, width);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(Load)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
