#pragma once
// A Canvas that only remembers what it was asked to do, for tests of the drawing calls.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/Canvas.h"

namespace curvix {

struct CanvasCall {
    enum Kind {
        PenColour,
        BrushColour,
        BrushClear,
        FillRect,
        MoveTo,
        LineTo,
        Rectangle,
        Text,
        SmoothLines
    };
    Kind kind;
    // Colour calls use a; points use a, b; rectangles use a, b, c, d (left, top, right, bottom);
    // a text uses a, b for its anchor, c for its pixel size, align and text; SmoothLines a for on.
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    TextAlign align{};
    std::string text;

    CanvasCall(Kind kind, std::int64_t a = 0, std::int64_t b = 0, std::int64_t c = 0,
               std::int64_t d = 0)
        : kind(kind), a(a), b(b), c(c), d(d) {}
    CanvasCall(std::int64_t x, std::int64_t y, std::string text, TextAlign align,
               std::int64_t pixelSize)
        : kind(Text), a(x), b(y), c(pixelSize), align(align), text(std::move(text)) {}

    bool operator==(const CanvasCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
    static const char* const names[] = {"PenColour", "BrushColour", "BrushClear",
                                        "FillRect",  "MoveTo",      "LineTo",
                                        "Rectangle", "Text",        "SmoothLines"};
    out << names[call.kind] << "(" << call.a;
    if (call.kind == CanvasCall::Text)
        return out << ", " << call.b << ", \"" << call.text << "\", align "
                   << static_cast<int>(call.align.horizontal) << "/"
                   << static_cast<int>(call.align.vertical) << ", " << call.c << " px)";
    if ((call.kind >= CanvasCall::MoveTo && call.kind <= CanvasCall::Rectangle) ||
        call.kind == CanvasCall::FillRect)
        out << ", " << call.b;
    if (call.kind == CanvasCall::FillRect || call.kind == CanvasCall::Rectangle)
        out << ", " << call.c << ", " << call.d;
    return out << ")";
}

class RecordingCanvas final : public Canvas {
public:
    std::vector<CanvasCall> calls;

    void SetPenColour(Colour colour) override { calls.push_back({CanvasCall::PenColour, colour}); }
    void SetBrushColour(Colour colour) override {
        calls.push_back({CanvasCall::BrushColour, colour});
    }
    void SetBrushClear() override { calls.push_back({CanvasCall::BrushClear}); }
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override {
        calls.push_back({CanvasCall::FillRect, left, top, right, bottom});
    }
    void MoveTo(std::int32_t x, std::int32_t y) override {
        calls.push_back({CanvasCall::MoveTo, x, y});
    }
    void LineTo(std::int32_t x, std::int32_t y) override {
        calls.push_back({CanvasCall::LineTo, x, y});
    }
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override {
        calls.push_back({CanvasCall::Rectangle, left, top, right, bottom});
    }
    void Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
              std::int32_t pixelSize) override {
        calls.push_back(CanvasCall(x, y, std::string(text), align, pixelSize));
    }
    void SetSmoothLines(bool on) override { calls.push_back({CanvasCall::SmoothLines, on}); }
};

} // namespace curvix
