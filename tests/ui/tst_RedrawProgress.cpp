// A redraw that would run for hours never holds the window: after half a second the status bar
// shows its progress, Esc or a menu command stops it with "Drawing stopped.", the menu command
// then runs, and the picture drawn so far stays.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ProgramFixture.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/Getfunction.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/StatusPanels.h"
#include "ui/Windows.h"

class RedrawProgressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QProgressBar* Progress() const {
        return MainForm->StatusBar->findChild<QProgressBar*>(QStringLiteral("DrawingProgress"));
    }

    // Each gN calls the one below twice; only g60 is plotted, whose every column would take 2^60
    // evaluations.
    static void UseEndlessDefinitions() {
        plotter->functions->Clear();
        curvix::DeferredRecompilation once;
        for (int i = 0; i <= 60; ++i) {
            auto* function = new curvix::MathFunc();
            function->SetName("g" + std::to_string(i));
            const std::string below = "g" + std::to_string(i - 1);
            function->SetText(i == 0 ? "y=x" : "y=" + below + "(x)+" + below + "(x)");
            function->plotWhere = i == 60 ? curvix::pwEntireLine : curvix::pwDoNotPlot;
            plotter->functions->Add(function);
        }
    }

    // Runs `during` once the progress has had time to show, in the middle of the redraw.
    void RedrawWhile(const std::function<void()>& during) {
        progressShown = false;
        QTimer::singleShot(800, [this, during] {
            progressShown = Progress() && Progress()->isVisible();
            during();
        });
        plotter->Redraw();
    }

    bool progressShown = false;

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        UseEndlessDefinitions();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void escapeStopsTheDrawingAndSaysSo() {
        RedrawWhile([] { QTest::keyClick(MainForm, Qt::Key_Escape); });
        QVERIFY(progressShown);
        QVERIFY(!Progress()->isVisible());
        QCOMPARE(MainForm->StatusBar->PanelText(0), QStringLiteral("Drawing stopped."));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The grid drawn before the stop is on screen.
        QCOMPARE(MainForm->GraphBox->ShownPicture(), plotter->picture.get());
        QCOMPARE(plotter->picture->At(0, 126), plotter->axesColour);
    }

    void menuShortcutStopsTheDrawingAndThenRuns() {
        MainForm->FunctionClick();
        QVERIFY(FuncEditor->isVisible());
        RedrawWhile([] { QTest::keyClick(MainForm, Qt::Key_H, Qt::ControlModifier); });
        QVERIFY(progressShown);
        QCOMPARE(MainForm->StatusBar->PanelText(0), QStringLiteral("Drawing stopped."));
        QTRY_VERIFY(!FuncEditor->isVisible());
    }

    void pressOnTheMenuBarStopsTheDrawingAndOpensTheMenu() {
        QMenuBar* bar = MainForm->menuBar();
        const QPoint graph = bar->actionGeometry(MainForm->Graph).center();
        RedrawWhile([bar, graph] { QTest::mousePress(bar, Qt::LeftButton, {}, graph); });
        QVERIFY(progressShown);
        QCOMPARE(MainForm->StatusBar->PanelText(0), QStringLiteral("Drawing stopped."));
        QTRY_VERIFY(MainForm->GraphMenu->isVisible());
        MainForm->GraphMenu->close();
    }

    void otherInputWaitsForTheEndOfTheDrawing() {
        const long double centre = plotter->centreX;
        RedrawWhile([] {
            // A drag on the picture would change the view under the drawing.
            QTest::mousePress(MainForm->GraphBox, Qt::LeftButton, {}, QPoint(50, 50));
            QTest::mouseRelease(MainForm->GraphBox, Qt::LeftButton, {}, QPoint(50, 50));
            QCOMPARE(MainForm->MouseMode(), mmNone);
            QTest::keyClick(MainForm, Qt::Key_Escape);
        });
        QCOMPARE(plotter->centreX, centre);
        // Once the drawing has ended, the click arrives as it was made: press and release leave
        // the pointer's coordinates where "Drawing stopped." was.
        QCOMPARE(MainForm->StatusBar->PanelText(0), QStringLiteral("Drawing stopped."));
        QTRY_VERIFY(MainForm->StatusBar->PanelText(0).startsWith(QLatin1Char('(')));
        QCOMPARE(MainForm->MouseMode(), mmNone);
        QCOMPARE(plotter->centreX, centre);
    }
};

QTEST_MAIN(RedrawProgressTest)
#include "tst_RedrawProgress.moc"
