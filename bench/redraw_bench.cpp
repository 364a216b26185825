// The cost of a redraw and of its parts, at two screen sizes:
//   Memset/WxH     clearing the picture's memory, the floor of any drawing
//   Floor/WxH      DrawTo with no function: background, grid, axes
//   Eval/N/WxH     evaluating N functions once per column, as the curves do, without drawing
//   Draw/N/WxH     DrawTo with the same N functions
//   Labels/N/WxH   DrawTo with the same N functions, the numbers on the axes and a legend
//   Ring/N/cut     DrawTo of N functions calling each other in a ring, at 271x252, recursion
//                  that can only end undefined cut short; Ring/N/full evaluates it in full
//   FirstDraw/N    recompiling N functions y=x+1, y=x+2, ... and drawing them at 271x252, each
//                  making its machine code on the way: for 20000, no more than about twenty
//                  times the time for 2000 (caches), never a hundred
// A redraw should cost little more than its evaluations: Floor within 1.5 x Memset, and
// Draw - Floor within 1.15 x Eval, at both sizes and with 10 and 50 functions. The texts add at
// most 5%: Labels within 1.05 x Draw.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/BlockProgram.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "plot/SizedPaintBox.h"

namespace {

using namespace curvix;

const char* const kMix[] = {
    "y=sin(x)/x",
    "y=x^2+3*x-1",
    "y=exp(-x^2)*cos(5*x)",
    "y=sqrt(1-x^2)",
    "y=tan(x)",
    "y=ln(abs(x))+1",
    "y=1/(1+x^2)",
    "y=cos(3*x)*x/4",
    "y=x^3/10-x",
    "a=sin(x)\r\ny=a*a-cos(2*x)/2",
};

// A view of the given size with n functions of the mix, each later copy shifted up a little.
struct Scene {
    Scene(std::int32_t width, std::int32_t height, int functionCount)
        : box(width, height), plotter(box) {
        plotter.functions->Clear();
        for (int i = 0; i < functionCount; ++i) {
            auto* function = new MathFunc();
            std::string text = kMix[i % 10];
            if (i >= 10)
                text += "+" + std::to_string(i / 10) + "/4";
            function->SetText(text);
            plotter.functions->Add(function);
        }
    }
    SizedPaintBox box;
    Plotter plotter;
};

void Memset(benchmark::State& state, std::int32_t width, std::int32_t height) {
    Picture picture(width, height);
    for (auto _ : state) {
        std::memset(picture.Pixels().data(), 0xF9, picture.Pixels().size() * sizeof(Colour));
        benchmark::ClobberMemory();
    }
}

void Draw(benchmark::State& state, std::int32_t width, std::int32_t height, int functionCount,
          bool labels = false) {
    Scene scene(width, height, functionCount);
    scene.plotter.layers.axisNumbers = labels;
    scene.plotter.layers.legend = labels ? LegendCorner::TopRight : LegendCorner::None;
    RasterCanvas canvas(*scene.plotter.picture);
    for (auto _ : state) {
        scene.plotter.DrawTo(canvas, width, height);
        benchmark::ClobberMemory();
    }
}

// The evaluations of the curve drawing and nothing else: every column of every function, a block
// of columns at a time where the function qualifies, as the drawing does.
void Eval(benchmark::State& state, std::int32_t width, std::int32_t height, int functionCount) {
    Scene scene(width, height, functionCount);
    const Plotter& view = scene.plotter;
    const std::int32_t halfW = width / 2;
    BlockResult result;
    long double xs[kBlockSize];
    for (auto _ : state) {
        long double sum = 0.0L;
        for (MathFunc* function : *view.functions) {
            Variable* x = function->XSlot();
            Variable* y = function->YSlot();
            UserVars::Assign(y, 0.0L);
            for (std::int32_t start = 0; start < width; start += kBlockSize) {
                const int count = std::min<std::int32_t>(kBlockSize, width - start);
                for (int k = 0; k < count; ++k)
                    xs[k] =
                        (static_cast<long double>(start + k) - halfW + view.centreX) / view.scaleX;
                if (function->CanEvaluateBlock()) {
                    function->EvaluateSequence(xs, count, result);
                    for (int k = 0; k < count; ++k)
                        if (!result.error[k])
                            sum += result.y[k];
                    continue;
                }
                for (int k = 0; k < count; ++k) {
                    UserVars::Assign(x, xs[k]);
                    function->Evaluate();
                    if (!evalError)
                        sum += y->value;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Functions f1 ... fN in a ring, each calling the next: undefined everywhere. Cut short, an
// evaluation costs one short step per function of the ring; in full, an evaluation of each.
// A 271x252 view of f1 ... fN, fi defined by text(i), compiled once for all of them.
struct NumberedScene {
    template <typename Text> NumberedScene(int count, Text text) : box(271, 252), plotter(box) {
        DeferredRecompilation once;
        plotter.functions->Clear();
        for (int i = 1; i <= count; ++i) {
            auto* function = new MathFunc();
            function->SetText(text(i));
            plotter.functions->Add(function);
        }
    }
    ~NumberedScene() {
        DeferredRecompilation once;
        plotter.functions->Clear();
    }
    void Draw(RasterCanvas& canvas) { plotter.DrawTo(canvas, 271, 252); }
    SizedPaintBox box;
    Plotter plotter;
};

void DrawRing(benchmark::State& state, int count, bool cut) {
    NumberedScene scene(count,
                        [&](int i) { return "y=f" + std::to_string(i % count + 1) + "(x)"; });
    CutUndefinedChains(cut);
    RasterCanvas canvas(*scene.plotter.picture);
    for (auto _ : state) {
        scene.Draw(canvas);
        benchmark::ClobberMemory();
    }
    CutUndefinedChains(true);
}

void FirstDraw(benchmark::State& state, int count) {
    NumberedScene scene(count, [](int i) { return "y=x+" + std::to_string(i); });
    RasterCanvas canvas(*scene.plotter.picture);
    for (auto _ : state) {
        RecompileAll();
        scene.Draw(canvas);
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::int32_t sizes[][2] = {{1920, 1080}, {3840, 2160}};
    for (const auto& size : sizes) {
        const std::string wxh = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        const std::int32_t w = size[0], h = size[1];
        benchmark::RegisterBenchmark(("Memset/" + wxh).c_str(), [=](benchmark::State& s) {
            Memset(s, w, h);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Floor/" + wxh).c_str(), [=](benchmark::State& s) {
            Draw(s, w, h, 0);
        })->Unit(benchmark::kMicrosecond);
        for (int n : {10, 50}) {
            const std::string name = std::to_string(n) + "/" + wxh;
            benchmark::RegisterBenchmark(("Eval/" + name).c_str(), [=](benchmark::State& s) {
                Eval(s, w, h, n);
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Draw/" + name).c_str(), [=](benchmark::State& s) {
                Draw(s, w, h, n);
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Labels/" + name).c_str(), [=](benchmark::State& s) {
                Draw(s, w, h, n, true);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    for (int n : {300, 1000})
        for (bool cut : {true, false}) {
            auto* ring = benchmark::RegisterBenchmark(
                ("Ring/" + std::to_string(n) + (cut ? "/cut" : "/full")).c_str(),
                [=](benchmark::State& s) { DrawRing(s, n, cut); });
            ring->Unit(benchmark::kMillisecond);
            if (n > 300 && !cut)
                ring->Iterations(1); // half a minute
        }
    for (int n : {2000, 20000})
        benchmark::RegisterBenchmark(("FirstDraw/" + std::to_string(n)).c_str(),
                                     [=](benchmark::State& s) { FirstDraw(s, n); })
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
