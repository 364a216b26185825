// The cost of exporting a picture, against drawing it into the raster picture:
//   Raster/WxH   DrawTo onto the raster canvas (the window's redraw)
//   Emf/WxH      DrawTo onto the EMF recorder, then the finished bytes
//   Wmf/WxH      the same for the placeable WMF
// with ten functions, among them tan, whose lines to the ends of the 32-bit range are clipped
// exactly. Both are dominated by evaluating the functions; a recorder adds the clipping of each
// line and a few bytes per call where the raster canvas paints pixels. A recording should stay
// within 3 x a redraw.

#include <benchmark/benchmark.h>

#include <string>

#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "plot/SizedPaintBox.h"

namespace {

using namespace curvix;

const char* const kFunctions[] = {
    "y=sin(x)/x",     "y=x^2+3*x-1", "y=exp(-x^2)*cos(5*x)", "y=sqrt(1-x^2)", "y=tan(x)",
    "y=ln(abs(x))+1", "y=1/(1+x^2)", "y=cos(3*x)*x/4",       "y=x^3/10-x",    "y=tan(3*x)/4",
};

struct Scene {
    Scene(std::int32_t width, std::int32_t height) : box(width, height), plotter(box) {
        plotter.functions->Clear();
        for (const char* text : kFunctions) {
            auto* function = new MathFunc();
            function->SetText(text);
            plotter.functions->Add(function);
        }
        plotter.drawBorder = true;
    }
    SizedPaintBox box;
    Plotter plotter;
};

void Raster(benchmark::State& state, std::int32_t width, std::int32_t height) {
    Scene scene(width, height);
    Picture picture(width, height);
    RasterCanvas canvas(picture);
    for (auto _ : state) {
        scene.plotter.DrawTo(canvas, width, height);
        benchmark::ClobberMemory();
    }
}

void Emf(benchmark::State& state, std::int32_t width, std::int32_t height) {
    Scene scene(width, height);
    std::size_t size = 0;
    for (auto _ : state) {
        EmfCanvas canvas(width, height, ReferenceDevice{});
        scene.plotter.DrawTo(canvas, width, height);
        const std::string bytes = canvas.Bytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void Wmf(benchmark::State& state, std::int32_t width, std::int32_t height) {
    Scene scene(width, height);
    std::size_t size = 0;
    for (auto _ : state) {
        WmfCanvas canvas(width, height);
        scene.plotter.DrawTo(canvas, width, height);
        const auto bytes = canvas.Bytes();
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK_CAPTURE(Raster, 800x600, 800, 600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Emf, 800x600, 800, 600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Wmf, 800x600, 800, 600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Raster, 1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Emf, 1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Wmf, 1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
