#include "plot/Picture.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace curvix {

bool Picture::Resize(std::int32_t newWidth, std::int32_t newHeight) {
    newWidth = std::max<std::int32_t>(newWidth, 0);
    newHeight = std::max<std::int32_t>(newHeight, 0);
    try {
        pixels.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    width = newWidth;
    height = newHeight;
    return true;
}

} // namespace curvix
