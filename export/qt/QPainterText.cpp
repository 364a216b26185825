// Text and smooth lines on the QPainter canvas. The text is drawn as text in the picture font
// (registered with Qt from the same file FreeType reads), anchored as the other canvases anchor
// it; the vertical placement comes from the picture font's cell, the horizontal one from Qt's own
// width of the text, so that a centred or right-aligned number stays centred or right-aligned
// whatever advances the device uses.

#include "export/qt/QPainterCanvas.h"
#include "plot/TextFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <memory>

namespace curvix {

namespace {

QString PictureFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kPictureFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString::fromUtf8(kPictureFontFace) : families.first();
    }();
    return family;
}

} // namespace

TextSupport::TextSupport() {
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "curvix";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QGuiApplication>(argc, argv);
}

TextSupport::~TextSupport() = default;

void QPainterCanvas::SetSmoothLines(bool on) {
    Finish();
    smooth = on;
}

void QPainterCanvas::Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
                          std::int32_t pixelSize) {
    Finish();
    TextFont* pictureFont = PictureFont();
    if (pictureFont == nullptr || text.empty() ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const TextExtent cell = pictureFont->Measure(std::string_view(), pixelSize);
    QFont font(PictureFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(string);
    double left = x;
    if (align.horizontal == TextHorizontal::Centre)
        left -= width / 2;
    else if (align.horizontal == TextHorizontal::Right)
        left -= width;
    double baseline = y;
    if (align.vertical == TextVertical::Top)
        baseline += cell.ascent;
    else if (align.vertical == TextVertical::Bottom)
        baseline -= cell.descent;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(ToQColor(penColour));
    painter.drawText(QPointF(left, baseline), string);
    painter.restore();
}

} // namespace curvix
