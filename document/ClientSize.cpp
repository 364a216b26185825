#include "document/ClientSize.h"

#include <algorithm>

namespace curvix {

ClientSize UsableClientSize(ClientSize stored, ClientSize largest) {
    // The smallest size wins over a screen smaller than it.
    const int tallest = std::max(largest.height, kSmallestClientSize.height);
    const int widest = std::max(largest.width, kSmallestClientSize.width);
    return {std::clamp(stored.height, kSmallestClientSize.height, tallest),
            std::clamp(stored.width, kSmallestClientSize.width, widest)};
}

} // namespace curvix
