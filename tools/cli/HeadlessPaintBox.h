#pragma once
// The command-line tool draws without a window: the Plotter's paint box only keeps a size.

#include "plot/PaintBox.h"

namespace curvix::cli {

class HeadlessPaintBox final : public PaintBox {
public:
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t w, std::int32_t h) override {
        width = w;
        height = h;
    }
    void Show(const Picture&) override {}

private:
    std::int32_t width = 1;
    std::int32_t height = 1;
};

} // namespace curvix::cli
