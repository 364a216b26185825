#pragma once
// The control that shows the Plotter's picture. The window implements it; the Plotter sizes it
// and hands it the finished picture. Its paint notification is the window's business: it calls
// Plotter::Paint, which presents the last picture again without drawing anything.

#include <cstdint>

#include "plot/Picture.h"

namespace curvix {

class PaintBox {
public:
    virtual ~PaintBox() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
    // Present the picture at (0, 0). The picture stays valid until the Plotter's next drawing.
    // It has the paint box's size times DeviceScale(): on a screen with more device pixels than
    // logical ones, the picture is drawn at the device's resolution and shown at that ratio.
    virtual void Show(const Picture& picture) = 0;
    // Device pixels per pixel of the paint box's size.
    virtual double DeviceScale() const { return 1.0; }
};

} // namespace curvix
