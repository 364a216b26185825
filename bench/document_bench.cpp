// Loading documents: every function is made, named, given its text and compiled, and the calls
// between them are resolved. Each case loads one document of the shape its name says.
//   Load/N                N functions, half of which call the next one
//   LoadUnnamed/N         N functions that all have the empty name
//   LoadVariables/N       one definition assigning N distinct variables
//   LoadCallChain/N       N functions, each calling the next
//   LoadNested/N          y=a*b-(x-(x-(...x))) with N parentheses open at once
//   LoadLargeDefinition/sum/N   one definition y=x+x+...+x of N characters, the most items a
//                               character can make
//   LoadLargeDefinition/power/N y=x^x^...^x, as many items, every "^" waiting until the end
//                         Their counters give the bytes per character and, each run alone
//                         (--benchmark_filter=LoadLargeDefinition/sum), the process's peak memory

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "document/ClientSize.h"
#include "document/Document.h"
#include "plot/FuncList.h"
#include "plot/Plotter.h"
#include "plot/SizedPaintBox.h"
#include "util/Utilities.h"

namespace {

using namespace curvix;

struct Definition {
    std::string name;
    std::string text;
};

// The bytes of a document holding these functions, made without compiling any of them.
std::string DocumentOf(const std::vector<Definition>& definitions) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    plotter.functions->Clear();
    ByteWriter body;
    plotter.Save(body);
    std::string bytes = body.Bytes();
    // Everything before the function count is the view's own block.
    bytes.resize(bytes.size() - 4);
    ByteWriter records;
    WriteInt32(static_cast<std::int32_t>(definitions.size()), records);
    for (const Definition& definition : definitions) {
        WriteString(definition.name, records);
        WriteString(definition.text, records);
        WriteColour(0xFF0000, records);
        WriteByte(1, records);
        WriteInt32(pwEntireLine, records);
        WriteReal(-100, records);
        WriteReal(100, records);
        WriteInt32(pmNone, records);
        WriteReal(0, records);
    }
    ByteWriter header;
    WriteString(std::string(DocumentMagic), header);
    WriteInt32(kFactoryClientSize.height, header);
    WriteInt32(kFactoryClientSize.width, header);
    return header.Bytes() + bytes + records.Bytes();
}

void LoadEach(benchmark::State& state, const std::string& bytes) {
    SizedPaintBox box(271, 252);
    Plotter plotter(box);
    int height = 0, width = 0;
    for (auto _ : state) {
        bool loaded = LoadDocumentFromBytes(bytes, plotter, height, width);
        if (!loaded)
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(loaded);
    }
}

void Load(benchmark::State& state) {
    std::vector<Definition> definitions;
    for (int i = 0; i < state.range(0); ++i)
        definitions.push_back(
            {"f" + std::to_string(i + 1), i % 2 == 0 ? "y=f" + std::to_string(i + 2) + "(x)+1"
                                                     : "y=sin(x)*" + std::to_string(i)});
    LoadEach(state, DocumentOf(definitions));
}
BENCHMARK(Load)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadUnnamed(benchmark::State& state) {
    LoadEach(state, DocumentOf(std::vector<Definition>(static_cast<std::size_t>(state.range(0)),
                                                       Definition{"", "y=x"})));
}
BENCHMARK(LoadUnnamed)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadVariables(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "v" + std::to_string(i) + "=x\r\n";
    text += "y=v0";
    LoadEach(state, DocumentOf({{"f1", text}}));
}
BENCHMARK(LoadVariables)->Arg(50000)->Unit(benchmark::kMillisecond);

void LoadCallChain(benchmark::State& state) {
    std::vector<Definition> definitions;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        definitions.push_back({"g" + std::to_string(i),
                               i + 1 < count ? "y=g" + std::to_string(i + 1) + "(x)+1" : "y=x"});
    LoadEach(state, DocumentOf(definitions));
}
BENCHMARK(LoadCallChain)->Arg(10000)->Unit(benchmark::kMillisecond);

void LoadNested(benchmark::State& state) {
    const auto depth = static_cast<std::size_t>(state.range(0));
    std::string text = "y=a*b-";
    for (std::size_t i = 0; i < depth; ++i)
        text += "(x-";
    text += "x" + std::string(depth, ')');
    LoadEach(state, DocumentOf({{"f1", text}}));
}
BENCHMARK(LoadNested)->Arg(320000)->Unit(benchmark::kMillisecond);

// Lowers the high-water mark of resident memory to what is resident now (Linux), so that the
// peak measured next is the work's, not that of making its input.
void ResetPeakResidentBytes() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

void LoadLargeDefinition(benchmark::State& state, char op) {
    const auto characters = static_cast<std::size_t>(state.range(0));
    std::string text = "y=x";
    while (text.size() + 2 <= characters) {
        text += op;
        text += 'x';
    }
    const std::string bytes = DocumentOf({{"f1", text}});
    text = {};
    ResetPeakResidentBytes();
    const std::size_t before = PeakResidentBytes();
    LoadEach(state, bytes);
    const std::size_t peak = PeakResidentBytes();
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["bytes_per_char"] =
        static_cast<double>(peak - before) / static_cast<double>(characters);
}
BENCHMARK_CAPTURE(LoadLargeDefinition, sum, '+')
    ->Arg(10 << 20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLargeDefinition, power, '^')
    ->Arg(10 << 20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
