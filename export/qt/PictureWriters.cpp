#include "export/qt/PictureWriters.h"

#include "export/EmfCanvas.h"
#include "export/qt/PdfPageBox.h"
#include "export/qt/QPainterCanvas.h"
#include "util/FileIo.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <new>
#include <regex>
#include <string_view>

namespace curvix {

namespace {

constexpr int kPixelsPerInch = 96;
// 96 pixels per inch, as the BMP says: without it QImage writes its own default (100 dpi when
// there is no screen), and other programs then place the picture at 96 % of its size.
constexpr int kPixelsPerMetre = 3780;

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

// The file is made whole in memory and handed to the project's own atomic write: Qt's save file
// takes a short write on a full disk for success, and replaces pipes and devices.
bool WriteBytes(const QByteArray& bytes, const std::string& path) {
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The generator gives the size in millimetres to six digits, which readers round up: a picture
// 61 pixels wide (16.1396 mm) shows as 62. In pixels, which are 1/96 inch in SVG, it is exact.
std::string WithPixelSize(std::string svg, std::int32_t width, std::int32_t height) {
    static const std::regex size(R"(<svg width="[0-9.]+mm" height="[0-9.]+mm")");
    return std::regex_replace(svg, size,
                              "<svg width=\"" + std::to_string(width) + "px\" height=\"" +
                                  std::to_string(height) + "px\"",
                              std::regex_constants::format_first_only);
}

} // namespace

QImage PictureToImage(const Picture& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    image.setDotsPerMeterX(kPixelsPerMetre);
    image.setDotsPerMeterY(kPixelsPerMetre);
    if (image.isNull() && picture.Width() > 0 && picture.Height() > 0) {
        throw std::bad_alloc();
    }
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
    if (picture.Width() < 1 || picture.Height() < 1) {
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return PictureToImage(picture).save(&buffer, "PNG") && WriteBytes(buffer.data(), path);
}

bool WriteSvg(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw) {
    if (width < 1 || height < 1) {
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const MetafileComment comment = CurvixMetafileComment();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(kPixelsPerInch);
    generator.setTitle(QString::fromStdString(comment.creator));
    generator.setDescription(QString::fromStdString(comment.description));
    return Draw(generator, width, height, draw) &&
           WriteFileAtomically(path, WithPixelSize(buffer.data().toStdString(), width, height));
}

bool WritePdf(const std::string& path, std::int32_t width, std::int32_t height,
              const DrawPicture& draw, const std::string& title) {
    if (width < 1 || height < 1) {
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
            return false;
        }
    }
    const std::string bytes =
        WithPictureSizedPage(pdf.data().toStdString(), widthPoints, heightPoints);
    return WriteFileAtomically(path, bytes);
}

} // namespace curvix
