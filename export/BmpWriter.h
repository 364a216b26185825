#pragma once
// A Picture as a 32-bit BI_RGB bitmap file: pixels B, G, R, 0, rows bottom-up, 96 dpi.

#include <optional>
#include <string>

#include "plot/Picture.h"
#include "util/LargeBuffer.h"

namespace curvix {

// The file's bytes; nothing when the picture is empty or too large for the format's 32-bit
// sizes.
std::optional<ByteBuffer> BmpBytes(const Picture& picture);

// Writes the file atomically: path gets all of it or keeps what it had. False on any failure.
bool WriteBmpFile(const Picture& picture, const std::string& path);

} // namespace curvix
