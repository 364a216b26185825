#pragma once
// The picture as PNG, SVG and PDF. PNG encodes the raster picture itself, so its pixels are the
// BMP's; SVG and PDF record the drawing afresh as vectors through QPainterCanvas, at 96 pixels
// per inch. Each writer replaces the target only when the whole file was written: a failure
// leaves no partial file under the chosen name and returns false.

#include "plot/DrawPicture.h"
#include "plot/Picture.h"

#include <QImage>
#include <cstdint>
#include <string>

namespace curvix {

inline constexpr const char* kUntitledPicture = "Curvix picture";

// The picture as a 32-bit image, 0x00BBGGRR becoming opaque RGB, at 96 pixels per inch.
QImage PictureToImage(const Picture& picture);

bool WritePng(const Picture& picture, const std::string& path);
bool WriteSvg(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw);
// title: the document's name, or "Curvix picture" for a picture of no saved document.
bool WritePdf(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw, const std::string& title = kUntitledPicture);

} // namespace curvix
