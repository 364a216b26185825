#pragma once
// A paint box that only keeps the size it is given, for drawing without a window: the
// command-line tool, the benchmarks and the tests.

#include <cstdint>

#include "plot/PaintBox.h"

namespace curvix {

class SizedPaintBox final : public PaintBox {
public:
    SizedPaintBox(std::int32_t width = 1, std::int32_t height = 1) : width(width), height(height) {}
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t newWidth, std::int32_t newHeight) override {
        width = newWidth;
        height = newHeight;
    }
    void Show(const Picture&) override {}

private:
    std::int32_t width;
    std::int32_t height;
};

} // namespace curvix
