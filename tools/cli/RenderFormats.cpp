#include "tools/cli/RenderFormats.h"

#include <filesystem>
#include <new>

#include "engine/Function.h"
#include "export/PictureFormats.h"
#include "plot/Plotter.h"
#ifdef CURVIX_HAVE_QTEXPORT
#include "tools/cli/QtWriters.h"
#endif

namespace curvix::cli {

namespace {

#ifdef CURVIX_HAVE_QTEXPORT
constexpr bool kHaveQtWriters = true;
#else
constexpr bool kHaveQtWriters = false;
#endif

// A tool built without the Qt writers knows only the formats it writes itself.
bool Known(const PictureFormat& format) {
    return kHaveQtWriters || !format.needsQt;
}

// Loaded only for a format that needs them, so that the others never load Qt.
const QtPictureWriters* QtWritersFor(const PictureFormat& format,
                                     [[maybe_unused]] std::string& error) {
    if (!format.needsQt)
        return nullptr;
#ifdef CURVIX_HAVE_QTEXPORT
    const QtWriters* module = LoadQtWriters(error);
    return module != nullptr ? &module->writers : nullptr;
#else
    return nullptr;
#endif
}

} // namespace

std::string KnownExtensions() {
    std::string list;
    for (const PictureFormat& format : PictureFormats()) {
        if (!Known(format))
            continue;
        if (!list.empty())
            list += ", ";
        list += std::string(".") + format.extension;
    }
    return list;
}

bool RenderToFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string& title, std::string& error) {
    std::string extension = LowerCase(std::filesystem::path(path).extension().string());
    const PictureFormat* format =
        extension.empty() ? nullptr : FormatOfExtension(std::string_view(extension).substr(1));
    if (format == nullptr || !Known(*format)) {
        error = "unknown picture format \"" + extension + "\" of " + path +
                " (known: " + KnownExtensions() + ")";
        return false;
    }
    try {
        const QtPictureWriters* qt = QtWritersFor(*format, error);
        if (format->needsQt && qt == nullptr)
            return false;
        const DrawPicture draw = [&plotter, width, height](Canvas& canvas) {
            plotter.DrawTo(canvas, width, height);
        };
        // Without a screen the reference device is a 96 dpi one.
        if (format->write({width, height, draw, path, title, ReferenceDevice{}}, qt))
            return true;
    } catch (const std::bad_alloc&) {
        // Nothing is written before the whole picture is made, so the old file is intact.
        error = "not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) +
                " picture";
        return false;
    }
    if (error.empty())
        error = "cannot write " + path;
    return false;
}

} // namespace curvix::cli
