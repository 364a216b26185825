#include "export/PictureFormats.h"

#include "export/BmpWriter.h"
#include "export/WmfCanvas.h"
#include "plot/Picture.h"
#include "plot/RasterCanvas.h"

#include <new>

namespace curvix {

namespace {

Picture RasterPicture(const PictureExport& request) {
    Picture picture(request.width, request.height);
    if (picture.Width() != request.width || picture.Height() != request.height)
        throw std::bad_alloc();
    RasterCanvas canvas(picture);
    request.draw(canvas);
    return picture;
}

bool WriteEmf(const PictureExport& request, const QtPictureWriters*) {
    EmfCanvas canvas(request.width, request.height, request.device);
    request.draw(canvas);
    return canvas.SaveToFile(request.path);
}

bool WriteWmf(const PictureExport& request, const QtPictureWriters*) {
    WmfCanvas canvas(request.width, request.height);
    request.draw(canvas);
    return canvas.SaveToFile(request.path);
}

bool WriteBmp(const PictureExport& request, const QtPictureWriters*) {
    return WriteBmpFile(RasterPicture(request), request.path);
}

// PNG encodes the raster picture itself, so its pixels are the BMP's.
bool WritePng(const PictureExport& request, const QtPictureWriters* qt) {
    return qt->writePng(RasterPicture(request), request.path);
}

bool WriteSvg(const PictureExport& request, const QtPictureWriters* qt) {
    return qt->writeSvg(request.path, request.width, request.height, request.draw);
}

bool WritePdf(const PictureExport& request, const QtPictureWriters* qt) {
    return qt->writePdf(request.path, request.width, request.height, request.draw, request.title);
}

// The dialog's first three indexes are the classic formats; PNG, SVG and PDF follow them.
constexpr PictureFormat kFormats[] = {
    {"bmp", "BMP - Windows Bitmap", 3, false, WriteBmp},
    {"emf", "EMF - Enhanced Metafile", 1, false, WriteEmf},
    {"wmf", "WMF - Windows Metafile", 2, false, WriteWmf},
    {"png", "PNG - Portable Network Graphics", 4, true, WritePng},
    {"svg", "SVG - Scalable Vector Graphics", 5, true, WriteSvg},
    {"pdf", "PDF - Portable Document Format", 6, true, WritePdf},
};

} // namespace

std::span<const PictureFormat> PictureFormats() {
    return kFormats;
}

const PictureFormat* FormatOfExtension(std::string_view extension) {
    for (const PictureFormat& format : kFormats)
        if (extension == format.extension)
            return &format;
    return nullptr;
}

const PictureFormat* FormatOfFilterIndex(int filterIndex) {
    for (const PictureFormat& format : kFormats)
        if (filterIndex == format.filterIndex)
            return &format;
    return nullptr;
}

std::string ExportFilter() {
    std::string filter;
    for (int index = 1; const PictureFormat* format = FormatOfFilterIndex(index); ++index) {
        if (!filter.empty())
            filter += '|';
        filter += std::string(format->description) + "|*." + format->extension;
    }
    return filter;
}

} // namespace curvix
