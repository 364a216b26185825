#pragma once
// The formats a picture is exported in, one row each: the window's Export dialog offers them and
// `curvix-cli render` chooses one by the output's extension, and both write through the row.
//
// PNG, SVG and PDF need Qt, so their writers are handed in by the caller: the window links them,
// the command-line tool loads them only when one of those formats is asked for.

#include "export/EmfCanvas.h"
#include "plot/DrawPicture.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace curvix {

class Picture;

// The writers of export/qt/PictureWriters.h.
struct QtPictureWriters {
    bool (*writePng)(const Picture& picture, const std::string& path);
    bool (*writeSvg)(const std::string& path, std::int32_t width, std::int32_t height,
                     const DrawPicture& draw);
    bool (*writePdf)(const std::string& path, std::int32_t width, std::int32_t height,
                     const DrawPicture& draw, const std::string& title);
};

struct PictureExport {
    std::int32_t width = 0;
    std::int32_t height = 0;
    DrawPicture draw; // the whole picture at width x height onto any canvas
    std::string path;
    std::string title;      // where the format holds one (PDF)
    ReferenceDevice device; // converts pixels into the frame's millimetres (EMF)
};

// False when the file could not be written, the old one left as it was; std::bad_alloc when the
// picture does not fit in memory. A format whose row needs Qt is written with qt, which may be
// null for the others.
using PictureWriter = bool (*)(const PictureExport& request, const QtPictureWriters* qt);

struct PictureFormat {
    const char* extension;   // lower case, without the dot
    const char* description; // of the Export dialog's filter
    int filterIndex;         // in the Export dialog, from 1
    bool needsQt;
    PictureWriter write;
};

// In the order curvix-cli names them: its own writers first, then the Qt ones.
std::span<const PictureFormat> PictureFormats();
// Null when no format has this extension (lower case, without the dot).
const PictureFormat* FormatOfExtension(std::string_view extension);
// Null for an index that names no filter.
const PictureFormat* FormatOfFilterIndex(int filterIndex);
// The Export dialog's filter, "EMF - Enhanced Metafile|*.emf|...", in the order of the indexes.
std::string ExportFilter();

} // namespace curvix
