// Print and Print Preview: the picture goes to the page as vectors, scaled to the printable area
// with its aspect kept. Printing into a PDF file needs no printer, so the pages are checked by
// rendering them with pdftoppm.

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ProgramFixture.h"
#include "plot/Plotter.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

namespace {

struct Page {
    QImage image;
    QRect drawn; // the box of everything that is not white paper
};

// The first page of a PDF at 72 pixels per inch, and the part of it that holds the picture.
std::optional<Page> RenderFirstPage(const QString& pdf, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/page");
    QProcess renderer;
    renderer.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                    QStringLiteral("-singlefile"), pdf, prefix});
    if (!renderer.waitForFinished(30000) || renderer.exitCode() != 0) {
        return std::nullopt;
    }
    Page page;
    page.image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    if (page.image.isNull()) {
        return std::nullopt;
    }
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            if (page.image.pixel(x, y) != qRgb(255, 255, 255)) {
                page.drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    return page;
}

template <typename Predicate> int CountPixels(const QImage& image, Predicate matches) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += matches(QColor(image.pixel(x, y)));
        }
    }
    return count;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }

    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The picture's aspect on the page is the plot area's, and it fills the page's width or its
    // height.
    void CheckPage(const QString& pdf) {
        const QByteArray bytes = ReadAll(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY2(!bytes.contains("/Subtype /Image"), "drawn as vectors, not as a bitmap");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QSKIP("pdftoppm is not installed");
        }
        const std::optional<Page> page = RenderFirstPage(pdf, folder->path());
        QVERIFY(page);
        const double aspect = double(MainForm->GraphBox->Width()) / MainForm->GraphBox->Height();
        const double drawnAspect = double(page->drawn.width()) / page->drawn.height();
        QVERIFY2(qAbs(drawnAspect - aspect) < 0.02 * aspect,
                 qPrintable(QStringLiteral("aspect %1 drawn as %2").arg(aspect).arg(drawnAspect)));
        const bool fillsWidth = page->drawn.width() > page->image.width() * 0.8;
        const bool fillsHeight = page->drawn.height() > page->image.height() * 0.8;
        QVERIFY2(fillsWidth || fillsHeight, "scaled up to the page");
        // Centred across the page.
        const int left = page->drawn.left();
        const int right = page->image.width() - 1 - page->drawn.right();
        QVERIFY(qAbs(left - right) <= 2);
        // The background of the picture, and the default function's blue line across it.
        // The renderer smooths the edges of lines; the line is blue where it is drawn fully.
        QVERIFY(CountPixels(page->image, [](QColor c) { return c == QColor(0xF9, 0xFF, 0xF9); }) >
                page->drawn.width() * page->drawn.height() / 2);
        QVERIFY(CountPixels(page->image, [](QColor c) {
                    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
                }) > page->drawn.height() / 2);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->SetClientSize(300, 500);
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void menuItems() {
        QCOMPARE(MainForm->Print->text(), QStringLiteral("&Print..."));
        QCOMPARE(MainForm->Print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(MainForm->PrintPreview->text(), QStringLiteral("Print Pre&view..."));
        const QList<QAction*> items = MainForm->FileMenu->actions();
        QCOMPARE(items.indexOf(MainForm->PrintPreview), items.indexOf(MainForm->Export) + 1);
        QCOMPARE(items.indexOf(MainForm->Print), items.indexOf(MainForm->Export) + 2);
    }

    void printIntoAPdfFile() {
        const QString pdf = Path("printed.pdf");
        user->printFiles.push_back(pdf);
        MainForm->Print->trigger();
        QCOMPARE(user->printDialogs, 1);
        QVERIFY(user->messages.isEmpty());
        CheckPage(pdf);
    }

    void cancelledPrintPrintsNothing() {
        user->printFiles.push_back(std::nullopt);
        MainForm->PrintClick();
        QCOMPARE(user->printDialogs, 1);
        QVERIFY(!QFile::exists(Path("printed.pdf")));
        QVERIFY(user->messages.isEmpty());
    }

    void previewDrawsThePageAsPrinted() {
        user->previewFile = Path("preview.pdf");
        MainForm->PrintPreview->trigger();
        QCOMPARE(user->previews, 1);
        CheckPage(user->previewFile);
    }

    void printerWithoutAnOutputIsReported() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("missing-folder/printed.pdf"));
        QVERIFY(!PrintPicture(printer, 100, 100));
    }

    void printPictureThroughAPdfPrinter() {
        // The same drawing straight onto a printer of PDF pages, a landscape one this time.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        const QString pdf = Path("landscape.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(PrintPicture(printer, MainForm->GraphBox->Width(), MainForm->GraphBox->Height()));
        CheckPage(pdf);
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_Printing.moc"
