// Print and Print Preview: the picture drawn afresh as vectors through QPainterCanvas, at the
// size of the plot area on the screen, scaled to the printable part of the page with its aspect
// kept, centred across the page and at its top.

#include "export/qt/QPainterCanvas.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "plot/Plotter.h"
#include "ui/GraphBox.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"

bool PrintPicture(QPrinter& printer, std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter's origin is the top left corner of the printable area.
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const double scale = std::min(page.width() / width, page.height() / height);
    painter.translate((page.width() - width * scale) / 2, 0);
    painter.scale(scale, scale);
    curvix::QPainterCanvas canvas(painter, width, height);
    plotter->DrawTo(canvas, width, height);
    canvas.Finish();
    return painter.end();
}

QPrinter& TMainForm::Printer() {
    if (!printer) {
        // At the screen's resolution a line of one device pixel, the width the canvas strokes
        // every line with, is as wide on paper as on the screen; at a printer's it would be a
        // hairline.
        printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    }
    printer->setDocName(QString::fromStdString(PictureTitle(DocumentPath)));
    return *printer;
}

void TMainForm::PrintClick() {
    QPrinter& target = Printer();
    if (!CurrentInteraction().ChoosePrinter(this, target)) {
        return;
    }
    if (!PrintPicture(target, GraphBox->Width(), GraphBox->Height())) {
        CurrentInteraction().Message(this, QStringLiteral("Unable to print the picture."),
                                     QStringLiteral("Error"), MessageIcon::Stop,
                                     MessageButtons::Ok);
    }
}

void TMainForm::PrintPreviewClick() {
    const std::int32_t width = GraphBox->Width();
    const std::int32_t height = GraphBox->Height();
    CurrentInteraction().PrintPreview(this, Printer(), [width, height](QPrinter& target) {
        PrintPicture(target, width, height);
    });
}
