#pragma once
// Shared by the plot tests: a paint box that counts what it is shown, a Plotter on it, and
// helpers that read pictures and recorded drawing calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WalkedLine.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "plot/RecordingCanvas.h"

namespace curvix::testing {

class FakePaintBox : public PaintBox {
public:
    FakePaintBox(std::int32_t width, std::int32_t height) : width(width), height(height) {}
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t newWidth, std::int32_t newHeight) override {
        width = newWidth;
        height = newHeight;
    }
    void Show(const Picture& picture) override {
        ++shows;
        shown = &picture;
    }

    std::int32_t width;
    std::int32_t height;
    int shows = 0;
    const Picture* shown = nullptr;
};

// A Plotter with its factory settings on a paint box of the given size, and helpers to give it
// functions. No function outlives a test.
class PlotTest : public ::testing::Test {
protected:
    void MakePlotter(std::int32_t width, std::int32_t height) {
        plotter.reset();
        box = std::make_unique<FakePaintBox>(width, height);
        plotter = std::make_unique<Plotter>(*box);
    }
    void SetUp() override { MakePlotter(400, 300); }
    void TearDown() override {
        plotter.reset();
        EXPECT_EQ(functionRegistry, nullptr) << "a function outlived the test";
    }

    // Replaces the functions with one function per text, in this order.
    std::vector<MathFunc*> UseFunctions(const std::vector<std::string>& texts) {
        plotter->functions->Clear();
        std::vector<MathFunc*> made;
        for (const std::string& text : texts) {
            auto* function = new MathFunc();
            function->SetText(text);
            plotter->functions->Add(function);
            made.push_back(function);
        }
        return made;
    }

    // Grid, axes and border off, so that a recording holds the curves alone after the fill.
    void PlainPaper() {
        plotter->drawMinorGrid = plotter->drawMajorGrid = false;
        plotter->drawAxisX = plotter->drawAxisY = false;
        plotter->drawBorder = false;
    }

    std::vector<CanvasCall> Record() {
        RecordingCanvas canvas;
        plotter->DrawTo(canvas, plotter->picture->Width(), plotter->picture->Height());
        return canvas.calls;
    }

    const Picture& Draw() {
        plotter->Redraw();
        return *plotter->picture;
    }

    std::unique_ptr<FakePaintBox> box;
    std::unique_ptr<Plotter> plotter;
};

// Draws call by call, the lines walked step by step and the fills through a raster canvas, so
// that the raster canvas's own ways of drawing a floor, a curve's run or a line at once can be
// compared with what the single calls paint.
class CallByCallCanvas final : public Canvas {
public:
    explicit CallByCallCanvas(Picture& picture) : picture(picture), raster(picture) {}
    void SetPenColour(Colour colour) override {
        pen = colour;
        raster.SetPenColour(colour);
    }
    void SetBrushColour(Colour colour) override { raster.SetBrushColour(colour); }
    void SetBrushClear() override { raster.SetBrushClear(); }
    void FillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override {
        raster.FillRect(l, t, r, b);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override {
        penX = x;
        penY = y;
    }
    void LineTo(std::int32_t x, std::int32_t y) override {
        WalkLine(picture, penX, penY, x, y, pen);
        MoveTo(x, y);
    }
    void Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override {
        raster.Rectangle(l, t, r, b);
    }

private:
    Picture& picture;
    RasterCanvas raster;
    Colour pen = 0;
    std::int32_t penX = 0, penY = 0;
};

inline CanvasCall Pen(Colour colour) {
    return {CanvasCall::PenColour, colour};
}
inline CanvasCall Move(std::int64_t x, std::int64_t y) {
    return {CanvasCall::MoveTo, x, y};
}
inline CanvasCall Line(std::int64_t x, std::int64_t y) {
    return {CanvasCall::LineTo, x, y};
}

// The calls from the first pen change to colour on (the start of that function's curve).
inline std::vector<CanvasCall> CallsFromPen(const std::vector<CanvasCall>& calls, Colour colour) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == Pen(colour))
            return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
    return {};
}

inline std::string ColourText(Colour colour) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u, %u, %u)", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

} // namespace curvix::testing
