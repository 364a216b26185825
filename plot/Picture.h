#pragma once
// Curvix's own off-screen picture: 32-bit pixels 0x00BBGGRR, rows top to bottom, no padding.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "plot/Canvas.h"

namespace curvix {

// Leaves new elements uninitialised: every drawing paints each pixel of the picture (its floor
// first), so zeroing a new picture is a pass over megabytes that nobody reads.
template <typename T> struct UninitialisedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<Colour, UninitialisedAllocator<Colour>>;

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
