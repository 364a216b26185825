#include "export/qt/PictureWriters.h"

#include "export/EmfCanvas.h"
#include "export/qt/QPainterCanvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <memory>

namespace curvix {

namespace {

constexpr int kPixelsPerInch = 96;

// The file that replaces path once committed; nothing for an empty picture or when the file
// cannot be opened.
std::unique_ptr<QSaveFile> OpenTarget(const std::string& path, std::int32_t width,
                                      std::int32_t height) {
    if (width < 1 || height < 1) {
        return nullptr;
    }
    auto file = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!file->open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    return file;
}

// Draws the picture through a painter on device, which writes into file, and keeps the file only
// when the painter began and ended cleanly.
bool DrawAndCommit(QSaveFile& file, QPaintDevice& device, std::int32_t width, std::int32_t height,
                   const DrawPicture& draw) {
    QPainter painter;
    if (!painter.begin(&device)) {
        file.cancelWriting();
        return false;
    }
    QPainterCanvas canvas(painter, width, height);
    draw(canvas);
    if (!painter.end()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QImage PictureToImage(const Picture& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        const Colour* source = picture.Row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const Colour c = source[x];
            target[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return image;
}

bool WritePng(const Picture& picture, const std::string& path) {
    const auto file = OpenTarget(path, picture.Width(), picture.Height());
    if (!file) {
        return false;
    }
    if (!PictureToImage(picture).save(file.get(), "PNG")) {
        file->cancelWriting();
        return false;
    }
    return file->commit();
}

bool WriteSvg(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw) {
    const auto file = OpenTarget(path, width, height);
    if (!file) {
        return false;
    }
    const MetafileComment comment = CurvixMetafileComment();
    QSvgGenerator generator;
    generator.setOutputDevice(file.get());
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(kPixelsPerInch);
    generator.setTitle(QString::fromStdString(comment.creator));
    generator.setDescription(QString::fromStdString(comment.description));
    return DrawAndCommit(*file, generator, width, height, draw);
}

bool WritePdf(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw) {
    const auto file = OpenTarget(path, width, height);
    if (!file) {
        return false;
    }
    const MetafileComment comment = CurvixMetafileComment();
    QPdfWriter writer(file.get());
    writer.setResolution(kPixelsPerInch);
    writer.setCreator(QString::fromStdString(comment.creator));
    writer.setTitle(QString::fromStdString(comment.description));
    const QSizeF points(width * 72.0 / kPixelsPerInch, height * 72.0 / kPixelsPerInch);
    writer.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return DrawAndCommit(*file, writer, width, height, draw);
}

} // namespace curvix
