// The module that curvix-cli loads for PNG, SVG and PDF: the table of the Qt picture writers.

#include "export/qt/PictureWriters.h"
#include "tools/cli/QtWriters.h"

extern "C" __attribute__((visibility("default"))) const curvix::cli::QtWriters*
curvix_qt_writers() {
    static const curvix::cli::QtWriters writers{curvix::cli::kQtWritersVersion, &curvix::WritePng,
                                                &curvix::WriteSvg, &curvix::WritePdf};
    return &writers;
}
