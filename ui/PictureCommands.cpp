// Export and Copy Picture: the picture is drawn afresh onto the target's canvas at the size of
// the plot area on the screen, so a metafile holds the drawing commands, not the bitmap.

// The writers come before any Qt header: they have members named like Qt's "slots" keyword macro.
#include "export/EmfCanvas.h"
#include "export/PictureFormats.h"
#include "export/qt/PictureWriters.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <cmath>
#include <new>

#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "ui/GraphBox.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"
#include "ui/QtInteraction.h"
#include "ui/StatusPanels.h"

namespace {

// The application has the fonts that SVG and PDF need for the picture's text.
constexpr curvix::QtPictureWriters kQtWriters{&curvix::WritePng, &curvix::WriteSvg,
                                              &curvix::WritePdf};

// The screen is the reference device. Without one, it is the device of exactly 96 pixels per
// inch both ways: so too on a screen that does not know its physical size and on the platforms
// that draw without a display, whose screens make up a size of their own (100 dpi offscreen).
curvix::ReferenceDevice ScreenDevice(const QWidget* window) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return {};
    }
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QSize pixels = screen->size();
    const QSizeF millimetres = screen->physicalSize();
    if (millimetres.width() < 1 || millimetres.height() < 1) {
        return {};
    }
    curvix::ReferenceDevice device;
    device.widthPixels = pixels.width();
    device.heightPixels = pixels.height();
    device.widthMillimetres = static_cast<std::int32_t>(std::lround(millimetres.width()));
    device.heightMillimetres = static_cast<std::int32_t>(std::lround(millimetres.height()));
    return device;
}

// The picture as PNG bytes, for programs that take no metafile.
QByteArray RasterPng(std::int32_t width, std::int32_t height) {
    curvix::Picture picture(width, height);
    curvix::RasterCanvas canvas(picture);
    plotter->DrawTo(canvas, width, height);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    curvix::PictureToImage(picture).save(&buffer, "PNG");
    return png;
}

} // namespace

std::string PictureTitle(const QString& documentPath) {
    QString name = QFileInfo(documentPath).fileName();
    if (name.endsWith(QStringLiteral(".pvx"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    return name.isEmpty() ? curvix::kUntitledPicture : name.toStdString();
}

void TMainForm::ExportClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Export As");
    request.filter = QString::fromStdString(curvix::ExportFilter());
    request.filterIndex = exportFilterIndex;
    request.defaultExtension = QString::fromUtf8(curvix::FormatOfFilterIndex(1)->extension);
    request.fileName = exportFileName;
    request.folder = DialogFolder();
    request.save = true;
    request.confirmOverwrite = true;
    std::optional<FileDialogResult> chosen = CurrentInteraction().FileDialog(this, request);
    if (!chosen || chosen->fileName.isEmpty()) {
        return;
    }
    // The type chosen decides the format; a name typed without an extension also gets its.
    const curvix::PictureFormat* format = curvix::FormatOfFilterIndex(chosen->filterIndex);
    if (format && QFileInfo(chosen->fileName).suffix().isEmpty()) {
        chosen->fileName += QLatin1Char('.') + QString::fromUtf8(format->extension);
    }
    exportFileName = chosen->fileName;
    exportFilterIndex = chosen->filterIndex;

    const std::int32_t width = GraphBox->Width();
    const std::int32_t height = GraphBox->Height();
    const std::string path = QFile::encodeName(chosen->fileName).toStdString();
    if (!format) {
        CurrentInteraction().Message(this, QStringLiteral("Undetermined filetype!"),
                                     QStringLiteral("Error"), MessageIcon::Stop,
                                     MessageButtons::Ok);
        return;
    }
    bool written = false;
    try {
        written = format->write(
            {width, height, [&](curvix::Canvas& canvas) { plotter->DrawTo(canvas, width, height); },
             path, PictureTitle(DocumentPath), ScreenDevice(this)},
            &kQtWriters);
    } catch (const std::bad_alloc&) {
        // The old file is untouched: nothing is written before the whole picture is made.
        CurrentInteraction().Message(
            this, QStringLiteral("Not enough memory for a %1x%2 picture.").arg(width).arg(height),
            QStringLiteral("Error"), MessageIcon::Stop, MessageButtons::Ok);
        return;
    }
    if (!written) {
        CurrentInteraction().Message(this, QStringLiteral("Unable to create specified file."),
                                     QStringLiteral("Error"), MessageIcon::Stop,
                                     MessageButtons::Ok);
    }
}

void TMainForm::CopyClick() {
    const std::int32_t width = GraphBox->Width();
    const std::int32_t height = GraphBox->Height();
    curvix::EmfCanvas canvas(width, height, ScreenDevice(this));
    plotter->DrawTo(canvas, width, height);
    const QByteArray emf = QByteArray::fromStdString(canvas.Bytes());

    // Exactly these: LibreOffice pastes a metafile only under its own name, every other program
    // takes the PNG. An image given to the clipboard as such would also make Qt offer lossy
    // JPEG, 1-bit, shrunk-icon and empty bitmap targets.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""),
                  emf);
    data->setData(QStringLiteral("image/emf"), emf);
    data->setData(QStringLiteral("image/x-emf"), emf);
    data->setData(QStringLiteral("image/png"), RasterPng(width, height));
    QGuiApplication::clipboard()->setMimeData(data);
    StatusBar->SetPanelText(0, QStringLiteral("Picture copied."));
}
