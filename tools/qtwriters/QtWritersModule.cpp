// The module that curvix-cli loads for PNG, SVG and PDF: the table of the Qt picture writers.

#include "export/qt/PictureWriters.h"
#include "export/qt/QPainterCanvas.h"
#include "tools/cli/QtWriters.h"

namespace {

// SVG and PDF record the picture's text through Qt, which needs the fonts of a GUI application;
// PNG encodes the raster picture, whose text FreeType already drew.
bool WriteSvgWithText(const std::string& path, std::int32_t width, std::int32_t height,
                      const curvix::DrawPicture& draw) {
    const curvix::TextSupport fonts;
    return curvix::WriteSvg(path, width, height, draw);
}

bool WritePdfWithText(const std::string& path, std::int32_t width, std::int32_t height,
                      const curvix::DrawPicture& draw, const std::string& title) {
    const curvix::TextSupport fonts;
    return curvix::WritePdf(path, width, height, draw, title);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const curvix::cli::QtWriters*
curvix_qt_writers() {
    static const curvix::cli::QtWriters writers{
        curvix::cli::kQtWritersVersion, {&curvix::WritePng, &WriteSvgWithText, &WritePdfWithText}};
    return &writers;
}
