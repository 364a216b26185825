#pragma once
// Curvix's own off-screen picture: 32-bit pixels 0x00BBGGRR, rows top to bottom, no padding.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "plot/Canvas.h"
#include "util/LargeBuffer.h"

namespace curvix {

// Uninitialised on creation: every drawing paints each pixel of the picture, its floor first.
using PixelBuffer = std::vector<Colour, LargeBufferAllocator<Colour>>;

class Picture {
public:
    Picture() = default;
    Picture(std::int32_t width, std::int32_t height) { Resize(width, height); }

    // Sizes below zero count as zero. The content after a change of size is undefined until the
    // next drawing; keeping the old pixels would cost a copy nobody needs. False, with the
    // picture as it was, when the memory for the new size cannot be had.
    bool Resize(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    Colour* Row(std::int32_t y) { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }
    const Colour* Row(std::int32_t y) const {
        return pixels.data() + static_cast<std::size_t>(y) * Stride();
    }
    Colour At(std::int32_t x, std::int32_t y) const { return Row(y)[x]; }
    std::size_t Stride() const { return static_cast<std::size_t>(width); }
    PixelBuffer& Pixels() { return pixels; }
    const PixelBuffer& Pixels() const { return pixels; }

private:
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelBuffer pixels;
};

} // namespace curvix
