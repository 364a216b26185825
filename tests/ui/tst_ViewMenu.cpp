// The View menu: the layers over the picture as the user's preferences, what a new user gets,
// the picture with every choice off, exports and the clipboard drawing what the window shows,
// documents untouched by the choices, the locale's separator and the missing font.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ProgramFixture.h"
#include "plot/Plotter.h"
#include "plot/RasterCanvas.h"
#include "plot/RecordingCanvas.h"
#include "plot/TextFont.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"
#include "util/Utilities.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSettings UserSettings() {
    return QSettings(QStringLiteral("Curvix"), QStringLiteral("Curvix"));
}

// The picture the plot view draws right now, at the window's size, onto a fresh raster.
curvix::Picture Drawn() {
    curvix::Picture picture(plotter->picture->Width(), plotter->picture->Height());
    curvix::RasterCanvas canvas(picture);
    plotter->DrawTo(canvas, picture.Width(), picture.Height());
    return picture;
}

QStringList TextsDrawn() {
    curvix::RecordingCanvas canvas;
    plotter->DrawTo(canvas, plotter->picture->Width(), plotter->picture->Height());
    QStringList texts;
    for (const curvix::CanvasCall& call : canvas.calls)
        if (call.kind == curvix::CanvasCall::Text)
            texts << QString::fromStdString(call.text);
    return texts;
}

} // namespace

class ViewMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }

    void Open() {
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }
    void Close() {
        DestroyWindows();
        user.reset();
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        UserSettings().remove(QStringLiteral("View"));
        QLocale::setDefault(QLocale::c());
        Open();
    }

    void cleanup() {
        Close();
        folder.reset();
        QLocale::setDefault(QLocale::c());
        curvix::UsePictureFontFile(curvix::kPictureFontFile);
    }

    void itemsHaveHintsAndCheckMarks() {
        QStringList names;
        for (const QAction* item : MainForm->ViewMenu->actions())
            names << item->objectName();
        QCOMPARE(names.join(QLatin1Char(' ')),
                 QStringLiteral("AxisNumbers PiLabels N9 Legend LegendCorner N10 SmoothCurves"));
        for (QAction* item :
             {MainForm->AxisNumbers, MainForm->PiLabels, MainForm->Legend, MainForm->SmoothCurves,
              MainForm->LegendTopLeft, MainForm->LegendTopRight, MainForm->LegendBottomLeft,
              MainForm->LegendBottomRight}) {
            QVERIFY2(item->isCheckable(), qPrintable(item->objectName()));
            QVERIFY2(!item->toolTip().isEmpty() && !item->statusTip().isEmpty(),
                     qPrintable(item->objectName()));
        }
        QCOMPARE(MainForm->PiLabels->text(), QStringLiteral("&\u03C0 Labels on x"));
    }

    void newUserGetsAxisNumbersOnly() {
        QVERIFY(MainForm->AxisNumbers->isChecked());
        QVERIFY(!MainForm->PiLabels->isChecked());
        QVERIFY(!MainForm->Legend->isChecked());
        QVERIFY(MainForm->LegendTopRight->isChecked());
        QVERIFY(!MainForm->SmoothCurves->isChecked());
        QVERIFY(plotter->layers.axisNumbers);
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::None);
        QVERIFY(!plotter->layers.smoothCurves);
        // The numbers are on the first picture already: the factory view's -1 and 1.
        QVERIFY(TextsDrawn().contains(QStringLiteral("1")));
    }

    void everyChoiceOffShowsThePlainPicture() {
        MainForm->AxisNumbers->trigger();
        QVERIFY(!plotter->layers.axisNumbers);
        QVERIFY(TextsDrawn().isEmpty());
        // A plot view with no layers at all, given the same document, draws the same pixels.
        struct Box : curvix::PaintBox {
            std::int32_t w, h;
            std::int32_t Width() const override { return w; }
            std::int32_t Height() const override { return h; }
            void SetSize(std::int32_t, std::int32_t) override {}
            void Show(const curvix::Picture&) override {}
        } box;
        box.w = plotter->picture->Width();
        box.h = plotter->picture->Height();
        curvix::Plotter plain(box);
        QCOMPARE(plain.layers.axisNumbers, false);
        curvix::ByteWriter document;
        plotter->Save(document);
        curvix::ByteReader reader(document.Bytes());
        QVERIFY(plain.Load(reader));
        curvix::Picture expected(box.w, box.h);
        curvix::RasterCanvas canvas(expected);
        plain.DrawTo(canvas, box.w, box.h);
        QVERIFY(MainForm->GraphBox->ShownPicture() != nullptr);
        QVERIFY(MainForm->GraphBox->ShownPicture()->Pixels() == expected.Pixels());
        QVERIFY(Drawn().Pixels() == expected.Pixels());
        // And with the numbers back on, the picture differs.
        MainForm->AxisNumbers->trigger();
        QVERIFY(MainForm->GraphBox->ShownPicture()->Pixels() != expected.Pixels());
    }

    void choicesAreKeptAsPreferencesForTheNextStart() {
        MainForm->SmoothCurves->trigger();
        MainForm->LegendBottomLeft->trigger();
        MainForm->PiLabels->trigger();
        QVERIFY(MainForm->Legend->isChecked());
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::BottomLeft);
        QVERIFY(plotter->layers.smoothCurves && plotter->layers.piLabels);
        QCOMPARE(UserSettings().value(QStringLiteral("View/LegendCorner")).toString(),
                 QStringLiteral("bottom-left"));
        Close();
        Open();
        QVERIFY(MainForm->SmoothCurves->isChecked());
        QVERIFY(MainForm->Legend->isChecked());
        QVERIFY(MainForm->LegendBottomLeft->isChecked());
        QVERIFY(MainForm->PiLabels->isChecked());
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::BottomLeft);
        // The legend off keeps its corner; the pi labels wait while the numbers are off.
        MainForm->Legend->trigger();
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::None);
        QVERIFY(MainForm->LegendBottomLeft->isChecked());
        MainForm->AxisNumbers->trigger();
        QVERIFY(!MainForm->PiLabels->isEnabled());
        QVERIFY(!plotter->layers.piLabels);
        MainForm->Legend->trigger();
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::BottomLeft);
    }

    void documentsNeitherCarryNorChangeTheChoices() {
        const QString plain = Path("plain.pvx"), layered = Path("layered.pvx");
        user->AnswerFile(plain);
        MainForm->SaveAsClick();
        MainForm->Legend->trigger();
        MainForm->SmoothCurves->trigger();
        MainForm->PiLabels->trigger();
        user->AnswerFile(layered);
        MainForm->SaveAsClick();
        QVERIFY(!ReadAll(plain).isEmpty());
        QCOMPARE(ReadAll(layered), ReadAll(plain));
        const ViewPreferences chosen = MainForm->CurrentViewPreferences();
        user->AnswerFile(plain);
        MainForm->LoadClick();
        MainForm->NewClick();
        QVERIFY(MainForm->CurrentViewPreferences() == chosen);
        QVERIFY(MainForm->Legend->isChecked());
        QVERIFY(plotter->layers.smoothCurves && plotter->layers.piLabels);
        QCOMPARE(plotter->layers.legend, curvix::LegendCorner::TopRight);
    }

    void exportAndCopyDrawWhatTheWindowShows() {
        MainForm->Legend->trigger();
        const QString bmp = Path("shown.bmp");
        user->AnswerFile(bmp, 3);
        MainForm->ExportClick();
        const QImage exported(bmp);
        QVERIFY(!exported.isNull());
        const curvix::Picture& shown = *MainForm->GraphBox->ShownPicture();
        QCOMPARE(exported.size(), QSize(shown.Width(), shown.Height()));
        for (std::int32_t y = 0; y < shown.Height(); ++y)
            for (std::int32_t x = 0; x < shown.Width(); ++x) {
                const curvix::Colour pixel = shown.At(x, y);
                if (exported.pixel(x, y) !=
                    qRgb(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        // The metafile carries the numbers and the legend's names as text, in UTF-16.
        const QString emf = Path("shown.emf");
        user->AnswerFile(emf, 1);
        MainForm->ExportClick();
        const QStringList texts = TextsDrawn();
        QVERIFY(texts.size() > 2);
        const QByteArray emfBytes = ReadAll(emf);
        for (const QString& text : texts) {
            const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            QVERIFY2(emfBytes.contains(utf16), qPrintable(text));
        }
        MainForm->CopyClick();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(copied->data(QStringLiteral("image/x-emf")), emfBytes);
    }

    void numbersInTheLocalesSeparator() {
        Close();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Open();
        QCOMPARE(plotter->layers.decimalSeparator, ',');
        plotter->SetScale(1000, 1000);
        plotter->SetCentre(0, 0);
        QVERIFY(TextsDrawn().contains(QStringLiteral("0,1")));
        QVERIFY(!TextsDrawn().contains(QStringLiteral("0.1")));
    }

    void missingFontIsToldOnceAndThePictureStillDrawn() {
        curvix::UsePictureFontFile(Path("no-such-font.ttf").toStdString());
        MainForm->Legend->trigger();
        QTRY_COMPARE(user->messages.size(), 1);
        QVERIFY(user->messages[0].text.contains(QStringLiteral("no-such-font.ttf")));
        QCOMPARE(user->messages[0].icon, MessageIcon::Exclamation);
        MainForm->SmoothCurves->trigger();
        MainForm->AxisNumbers->trigger();
        MainForm->AxisNumbers->trigger();
        QTest::qWait(50);
        QCOMPARE(user->messages.size(), 1);
        QVERIFY(MainForm->GraphBox->ShownPicture() != nullptr);
        QVERIFY(TextsDrawn().isEmpty());
    }
};

QTEST_MAIN(ViewMenuTest)
#include "tst_ViewMenu.moc"
