#include "tools/cli/RenderFormats.h"

#include <filesystem>
#include <new>

#include "engine/Function.h"
#include "export/BmpWriter.h"
#include "export/EmfCanvas.h"
#include "export/WmfCanvas.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#ifdef CURVIX_HAVE_QTEXPORT
#include "tools/cli/QtWriters.h"
#endif

namespace curvix::cli {

namespace {

// title names the picture inside the file, where the format has room for it. A writer that fails
// for a reason of its own says it in error; otherwise the file could not be written.
using Writer = bool (*)(Plotter& plotter, int width, int height, const std::string& path,
                        const std::string& title, std::string& error);

Picture RasterPicture(Plotter& plotter, int width, int height) {
    Picture picture(width, height);
    if (picture.Width() != width || picture.Height() != height)
        throw std::bad_alloc();
    RasterCanvas canvas(picture);
    plotter.DrawTo(canvas, width, height);
    return picture;
}

bool WriteBmp(Plotter& plotter, int width, int height, const std::string& path, const std::string&,
              std::string&) {
    return WriteBmpFile(RasterPicture(plotter, width, height), path);
}

// Without a screen the reference device is a 96 dpi one.
bool WriteEmf(Plotter& plotter, int width, int height, const std::string& path, const std::string&,
              std::string&) {
    EmfCanvas canvas(width, height, ReferenceDevice{});
    plotter.DrawTo(canvas, width, height);
    return canvas.SaveToFile(path);
}

bool WriteWmf(Plotter& plotter, int width, int height, const std::string& path, const std::string&,
              std::string&) {
    WmfCanvas canvas(width, height);
    plotter.DrawTo(canvas, width, height);
    return canvas.SaveToFile(path);
}

#ifdef CURVIX_HAVE_QTEXPORT
bool WritePngFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string&, std::string& error) {
    const QtWriters* writers = LoadQtWriters(error);
    return writers != nullptr && writers->writePng(RasterPicture(plotter, width, height), path);
}

DrawPicture Drawing(Plotter& plotter, int width, int height) {
    return [&plotter, width, height](Canvas& canvas) { plotter.DrawTo(canvas, width, height); };
}

bool WriteSvgFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string&, std::string& error) {
    const QtWriters* writers = LoadQtWriters(error);
    return writers != nullptr &&
           writers->writeSvg(path, width, height, Drawing(plotter, width, height));
}

bool WritePdfFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string& title, std::string& error) {
    const QtWriters* writers = LoadQtWriters(error);
    return writers != nullptr &&
           writers->writePdf(path, width, height, Drawing(plotter, width, height), title);
}
#endif

struct Format {
    const char* extension; // lower case, with the dot
    Writer write;
};

constexpr Format kFormats[] = {
    {".bmp", WriteBmp},     {".emf", WriteEmf},     {".wmf", WriteWmf},
#ifdef CURVIX_HAVE_QTEXPORT
    {".png", WritePngFile}, {".svg", WriteSvgFile}, {".pdf", WritePdfFile},
#endif
};

} // namespace

std::string KnownExtensions() {
    std::string list;
    for (const Format& format : kFormats) {
        if (!list.empty())
            list += ", ";
        list += format.extension;
    }
    return list;
}

bool RenderToFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string& title, std::string& error) {
    std::string extension = LowerCase(std::filesystem::path(path).extension().string());
    for (const Format& format : kFormats) {
        if (extension != format.extension)
            continue;
        try {
            if (format.write(plotter, width, height, path, title, error))
                return true;
        } catch (const std::bad_alloc&) {
            // Nothing is written before the whole picture is made, so the old file is intact.
            error = "not enough memory for a " + std::to_string(width) + "x" +
                    std::to_string(height) + " picture";
            return false;
        }
        if (error.empty())
            error = "cannot write " + path;
        return false;
    }
    error = "unknown picture format \"" + extension + "\" of " + path +
            " (known: " + KnownExtensions() + ")";
    return false;
}

} // namespace curvix::cli
