#include "plot/Picture.h"

#include <algorithm>

namespace curvix {

void Picture::Resize(std::int32_t newWidth, std::int32_t newHeight) {
    width = std::max<std::int32_t>(newWidth, 0);
    height = std::max<std::int32_t>(newHeight, 0);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

} // namespace curvix
