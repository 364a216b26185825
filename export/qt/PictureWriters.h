#pragma once
// The picture as PNG, SVG and PDF. PNG encodes the raster picture itself, so its pixels are the
// BMP's; SVG and PDF record the drawing afresh as vectors through QPainterCanvas, at 96 pixels
// per inch. Each writer makes the whole file in memory and replaces the target as the document
// save does (util/FileIo.h): a failure, a full disk included, leaves the old file as it was and
// returns false, and anything but a regular file is refused. Memory that cannot be had for the
// picture throws std::bad_alloc, so that callers can say so instead of blaming the file.

#include "plot/DrawPicture.h"
#include "plot/Picture.h"

#include <QImage>
#include <cstdint>
#include <string>

namespace curvix {

inline constexpr const char* kUntitledPicture = "Curvix picture";

// The picture as a 32-bit image, 0x00BBGGRR becoming opaque RGB, at 96 pixels per inch;
// std::bad_alloc when the image cannot be had.
QImage PictureToImage(const Picture& picture);

bool WritePng(const Picture& picture, const std::string& path);
bool WriteSvg(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw);
// title: the document's name, or "Curvix picture" for a picture of no saved document.
bool WritePdf(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw, const std::string& title = kUntitledPicture);

} // namespace curvix
