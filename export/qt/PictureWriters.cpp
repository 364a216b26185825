#include "export/qt/PictureWriters.h"

#include "export/EmfCanvas.h"
#include "export/qt/PdfPageBox.h"
#include "export/qt/QPainterCanvas.h"

#include <QBuffer>
#include <QFont>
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
// 96 pixels per inch, as the BMP says: without it QImage writes its own default (100 dpi when
// there is no screen), and other programs then place the picture at 96 % of its size.
constexpr int kPixelsPerMetre = 3780;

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

// Draws the picture through a painter on device; whether the painter began and ended cleanly.
bool Draw(QPaintDevice& device, std::int32_t width, std::int32_t height, const DrawPicture& draw) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The painter's own font has only a pixel size, which the SVG generator writes as a negative
    // font size; the picture's one font, at a real size, keeps the document valid.
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QPainterCanvas canvas(painter, width, height);
    draw(canvas);
    canvas.Finish();
    return painter.end();
}

// Draws the picture on device, which writes into file, and keeps the file only when the drawing
// went cleanly.
bool DrawAndCommit(QSaveFile& file, QPaintDevice& device, std::int32_t width, std::int32_t height,
                   const DrawPicture& draw) {
    if (!Draw(device, width, height, draw)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QImage PictureToImage(const Picture& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    image.setDotsPerMeterX(kPixelsPerMetre);
    image.setDotsPerMeterY(kPixelsPerMetre);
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
              const DrawPicture& draw, const std::string& title) {
    const auto file = OpenTarget(path, width, height);
    if (!file) {
        return false;
    }
    const double widthPoints = width * 72.0 / kPixelsPerInch;
    const double heightPoints = height * 72.0 / kPixelsPerInch;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer finishes the document when it goes, before its bytes are taken.
        QPdfWriter writer(&pdf);
        writer.setResolution(kPixelsPerInch);
        writer.setCreator(QString::fromStdString(CurvixMetafileComment().creator));
        writer.setTitle(QString::fromStdString(title));
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!Draw(writer, width, height, draw)) {
            file->cancelWriting();
            return false;
        }
    }
    const std::string bytes =
        WithPictureSizedPage(pdf.data().toStdString(), widthPoints, heightPoints);
    if (file->write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file->cancelWriting();
        return false;
    }
    return file->commit();
}

} // namespace curvix
