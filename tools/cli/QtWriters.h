#pragma once
// PNG, SVG and PDF need Qt, which costs a process more to load than a whole BMP export takes. So
// their writers live in a module of their own beside curvix-cli, loaded only when one of those
// formats is asked for; BMP, EMF and WMF never load Qt.

#include <cstdint>
#include <string>

#include "export/PictureFormats.h"

namespace curvix::cli {

// Raised whenever the table changes, so that a module of another build is refused, not called.
constexpr int kQtWritersVersion = 3;

struct QtWriters {
    int version;
    QtPictureWriters writers;
};

// The name of the module's one entry point, which returns its table.
constexpr const char* kQtWritersEntry = "curvix_qt_writers";
using QtWritersEntry = const QtWriters* (*)();

// The writers, loaded on the first call and kept; null, with the reason in error, when the module
// cannot be found or loaded.
const QtWriters* LoadQtWriters(std::string& error);

} // namespace curvix::cli
