#pragma once
// The benchmarks draw without a window: the Plotter's paint box only keeps the size it is given.

#include "plot/PaintBox.h"

#include <cstdint>

namespace curvix::bench {

class FixedPaintBox final : public PaintBox {
public:
    FixedPaintBox(std::int32_t width, std::int32_t height) : width(width), height(height) {}
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t newWidth, std::int32_t newHeight) override {
        width = newWidth;
        height = newHeight;
    }
    void Show(const Picture&) override {}

private:
    std::int32_t width, height;
};

} // namespace curvix::bench
