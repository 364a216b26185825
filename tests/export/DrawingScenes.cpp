#include "DrawingScenes.h"

#include "engine/Function.h"
#include "plot/Plotter.h"
#include "plot/SizedPaintBox.h"

#include <limits>
#include <memory>

namespace curvix::testing {

namespace {

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::max();

void GraphPaper(Canvas& c) {
    const std::int32_t w = 120, h = 90;
    c.SetBrushColour(0xF9FFF9);
    c.FillRect(0, 0, w, h);
    for (std::int32_t x = 0; x < w; x += 10) {
        c.SetPenColour(x % 50 == 0 ? 0x80FF80 : 0xE0FFE0);
        c.MoveTo(x, 0);
        c.LineTo(x, h);
    }
    for (std::int32_t y = h - 5; y >= 0; y -= 10) {
        c.SetPenColour(0xE0FFE0);
        c.MoveTo(0, y);
        c.LineTo(w, y);
    }
    c.SetPenColour(0x008000);
    c.MoveTo(0, 45);
    c.LineTo(w, 45);
    c.MoveTo(60, 0);
    c.LineTo(60, h);
    c.MoveTo(0, 400); // an axis far below the picture paints nothing
    c.LineTo(w, 400);
    c.SetPenColour(0x7C7F7C);
    c.SetBrushClear();
    c.Rectangle(0, 0, w, h);
}

void CurveThroughPoles(Canvas& c) {
    c.SetBrushColour(0xFFFFFF);
    c.FillRect(0, 0, 80, 60);
    c.SetPenColour(0x0000FF);
    const std::int32_t rows[] = {30, 25, 12, -3, kTop, kBottom, 70, 58, 59, 31, 0, -1, 60, 61, 30};
    c.MoveTo(0, rows[0]);
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(std::size(rows)); ++i) {
        c.LineTo(i * 5, rows[i]);
    }
    // One-pixel stubs and single columns, as the curve drawing breaks a jump.
    c.MoveTo(40, kBottom);
    c.LineTo(41, kTop);
    c.MoveTo(50, kTop);
    c.LineTo(51, 20);
    c.MoveTo(52, 20);
    c.LineTo(53, 20);
}

void SlantedLinesLeavingThePicture(Canvas& c) {
    c.SetBrushColour(0xEEEEEE);
    c.FillRect(0, 0, 97, 71);
    c.SetPenColour(0x000000);
    struct Line {
        std::int32_t x0, y0, x1, y1;
    };
    const Line lines[] = {
        {-37, -1000, 523, 777},
        {150, 10, -60, 40},
        {48, 35, 48 + 7001, 35 - 3000},
        {48, 35, -5000, 36},
        {-3, -2, 100, 74},
        {96, 70, -1, -1},
        {10, -50, 13, 200},
        {90, 300, 80, -300},
        {-20, 30, 120, 31},
        {0, 0, 300, 299},
        {kTop, kTop, kBottom, kBottom},
        {kBottom, 5, kTop, 6},
        {-100, 10, 200, 11},
        {30, kBottom, 31, kTop},
        {96, -1, -1, 70},
    };
    for (const Line& line : lines) {
        c.MoveTo(line.x0, line.y0);
        c.LineTo(line.x1, line.y1);
        c.SetPenColour(0x000000 + 0x102030 * ((line.x0 & 3) + 1));
    }
}

void FillsAndRectanglesOutside(Canvas& c) {
    c.SetBrushColour(0xFFFFFF);
    c.FillRect(kTop, kTop, kBottom, kBottom);
    c.SetBrushColour(0x00C0FF);
    c.FillRect(-10, 20, 30, kBottom);
    c.FillRect(40, 10, 35, 20); // reversed: nothing
    c.SetPenColour(0xFF0000);
    c.SetBrushColour(0x808080);
    c.Rectangle(50, -20, kBottom, 30);
    c.Rectangle(70, 50, 20, 40); // reversed corners are taken in order
    c.SetBrushClear();
    c.Rectangle(kTop, 45, kBottom, 55);
    c.Rectangle(5, 5, 6, 6);
    c.Rectangle(200, 5, 300, 50);
    c.Rectangle(8, 8, 8, 30);   // empty
    c.FillRect(60, 40, 80, 44); // a fill keeps the last colour while the brush is clear
    c.SetBrushColour(0x00FF00);
    c.Rectangle(-30, -30, 12, 12);
}

void ManyPensAndBrushes(Canvas& c) {
    c.SetBrushColour(0xFFFFFF);
    c.FillRect(0, 0, 50, 45);
    for (std::int32_t i = 0; i < 40; ++i) {
        const auto level = static_cast<Colour>(i * 6);
        c.SetBrushColour(level | (255 - level) << 8 | 0x300000);
        c.FillRect(i, i, i + 7, i + 4);
        c.SetPenColour((255 - level) | level << 8 | (level / 2) << 16);
        c.MoveTo(i, 0);
        c.LineTo(i + 9, 44);
        if (i % 7 == 0) {
            c.SetBrushClear();
            c.Rectangle(i, 2, i + 5, 40);
        }
    }
}

void RandomLines(Canvas& c) {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&](std::int64_t low, std::int64_t high) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int32_t>(
            low + static_cast<std::int64_t>((state >> 33) % (high - low + 1)));
    };
    c.SetBrushColour(0xFFFFFF);
    c.FillRect(0, 0, 64, 48);
    for (int i = 0; i < 400; ++i) {
        c.SetPenColour(static_cast<Colour>(next(0, 0xFFFFFF)));
        const std::int64_t span = i % 5 == 0 ? 3000000000LL : 200;
        c.MoveTo(next(-span / 2, span / 2), next(-span / 2, span / 2));
        c.LineTo(next(-100, 160), next(-100, 150));
    }
}

// The whole drawing path of the program: grids, axes, border, and curves with poles, an error
// line, a domain, a derivative and an integral.
void PlotterPicture(Canvas& canvas) {
    struct Curve {
        const char* text;
        Colour colour;
        std::int32_t where;
        std::int32_t modifier;
    };
    const Curve curves[] = {
        {"y=sin(x)", 0xFF0000, pwEntireLine, pmNone},
        {"y=tan(x)", 0x0000FF, pwEntireLine, pmNone},
        {"y=1/(x-0.5)", 0x800080, pwEntireLine, pmNone},
        {"y=x^2/3-1", 0x00A000, pwDomain, pmNone},
        {"y=x^3/4", 0x008080, pwEntireLine, pmDifferentiate},
        {"y=cos(x)", 0x404040, pwEntireLine, pmIntegrate},
    };
    SizedPaintBox box(400, 300);
    Plotter plotter(box);
    plotter.drawBorder = true;
    plotter.centreX = 37; // grid lines and axes off the picture's centre
    plotter.scaleY = 80;
    plotter.functions->Clear();
    for (const Curve& curve : curves) {
        auto function = std::make_unique<MathFunc>();
        function->SetText(curve.text);
        function->colour = curve.colour;
        function->plotWhere = curve.where;
        function->plotModifier = curve.modifier;
        function->domainMin = -1;
        function->domainMax = 1.5L;
        plotter.functions->Add(function.release());
    }
    plotter.DrawTo(canvas, 400, 300);
}

// Every kind of call in random order, with coordinates near the picture and at the ends of the
// 32-bit range, so that pen, brush and position state meet every clipping case.
void RandomCalls(Canvas& c) {
    std::uint64_t state = 0xD1B54A32D192ED03ULL;
    auto next = [&](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % bound;
    };
    auto coordinate = [&](std::int32_t size) -> std::int32_t {
        switch (next(6)) {
        case 0:
            return kTop + static_cast<std::int32_t>(next(3));
        case 1:
            return kBottom - static_cast<std::int32_t>(next(3));
        default:
            return static_cast<std::int32_t>(next(static_cast<std::uint64_t>(size) * 2)) - size / 2;
        }
    };
    c.SetBrushColour(0xFFFFFF);
    c.FillRect(0, 0, 70, 50);
    for (int i = 0; i < 600; ++i) {
        switch (next(7)) {
        case 0:
            c.SetPenColour(static_cast<Colour>(next(0x1000000)));
            break;
        case 1:
            c.SetBrushColour(static_cast<Colour>(next(0x1000000)));
            break;
        case 2:
            c.SetBrushClear();
            break;
        case 3:
            c.FillRect(coordinate(70), coordinate(50), coordinate(70), coordinate(50));
            break;
        case 4:
            c.Rectangle(coordinate(70), coordinate(50), coordinate(70), coordinate(50));
            break;
        case 5:
            c.MoveTo(coordinate(70), coordinate(50));
            break;
        default:
            c.LineTo(coordinate(70), coordinate(50));
            break;
        }
    }
}

} // namespace

const std::vector<DrawingScene>& DrawingScenes() {
    static const std::vector<DrawingScene> scenes = {
        {"GraphPaper", 120, 90, 0xF9FFF9, true, GraphPaper},
        {"CurveThroughPoles", 80, 60, 0xFFFFFF, true, CurveThroughPoles},
        {"SlantedLinesLeavingThePicture", 97, 71, 0xEEEEEE, true, SlantedLinesLeavingThePicture},
        {"FillsAndRectanglesOutside", 90, 60, 0xFFFFFF, true, FillsAndRectanglesOutside},
        {"ManyPensAndBrushes", 50, 45, 0xFFFFFF, false, ManyPensAndBrushes},
        {"RandomLines", 64, 48, 0xFFFFFF, false, RandomLines},
        {"RandomCalls", 70, 50, 0xFFFFFF, false, RandomCalls},
        {"PlotterPicture", 400, 300, 0xF9FFF9, true, PlotterPicture},
    };
    return scenes;
}

} // namespace curvix::testing
