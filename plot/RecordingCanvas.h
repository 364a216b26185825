#pragma once
// A Canvas that only remembers what it was asked to do, for tests of the drawing calls.

#include <cstdint>
#include <ostream>
#include <vector>

#include "plot/Canvas.h"

namespace curvix {

struct CanvasCall {
    enum Kind { PenColour, BrushColour, BrushClear, FillRect, MoveTo, LineTo, Rectangle };
    Kind kind;
    // Colour calls use a; points use a, b; rectangles use a, b, c, d (left, top, right, bottom).
    std::int64_t a = 0, b = 0, c = 0, d = 0;

    bool operator==(const CanvasCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
    static const char* const names[] = {"PenColour", "BrushColour", "BrushClear", "FillRect",
                                        "MoveTo",    "LineTo",      "Rectangle"};
    out << names[call.kind] << "(" << call.a;
    if (call.kind >= CanvasCall::MoveTo || call.kind == CanvasCall::FillRect)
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
};

} // namespace curvix
