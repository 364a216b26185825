// Going back and forward through the views in the main window: every finished drag, wheel zoom,
// Reset and change by the plot settings leaves a view to go back to, restored bit for bit by
// Alt+Left, Alt+Right and the mouse's back and forward buttons; views never mark the document.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "ProgramFixture.h"
#include "document/Document.h"
#include "plot/Plotter.h"
#include "plot/ViewHistory.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Settingsunit.h"
#include "ui/Windows.h"

namespace {

// The document's bytes hold the view as it is saved, all 80 bits of each real.
QByteArray DocumentNow() {
    return QByteArray::fromStdString(
        curvix::DocumentBytes(*plotter, MainForm->ClientHeight(), MainForm->ClientWidth()));
}

} // namespace

class ViewHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    TGraphBox* Box() const { return MainForm->GraphBox; }

    void Press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Box()->mapToGlobal(at), button, button,
                          keys);
        QApplication::sendEvent(Box(), &event);
    }
    void Release(Qt::MouseButton button, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, Box()->mapToGlobal(at), button,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Box(), &event);
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent event(QEvent::MouseMove, at, Box()->mapToGlobal(at), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Box(), &event);
        QCoreApplication::processEvents();
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Press(Qt::LeftButton, from, keys);
        Move(to, Qt::LeftButton);
        Release(Qt::LeftButton, to);
    }
    void Wheel(QPoint at, int delta) {
        QWheelEvent event(at, Box()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Box(), &event);
    }
    int StepsBack() {
        int steps = 0;
        while (MainForm->PreviousView->isEnabled() && steps < 100) {
            MainForm->PreviousView->trigger();
            ++steps;
        }
        return steps;
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        MainForm->resize(500, 400);
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        user->messages.clear();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void threeZoomsAreWalkedBackAndForwardExactly() {
        std::vector<QByteArray> views{DocumentNow()};
        Wheel(QPoint(40, 30), 360);
        views.push_back(DocumentNow());
        Drag(QPoint(100, 100), QPoint(137, 81), Qt::ShiftModifier);
        views.push_back(DocumentNow());
        Drag(QPoint(100, 100), QPoint(63, 140), Qt::ControlModifier);
        views.push_back(DocumentNow());
        QVERIFY(views[1] != views[0] && views[2] != views[1] && views[3] != views[2]);

        for (int i = 2; i >= 0; --i) {
            QVERIFY(MainForm->PreviousView->isEnabled());
            MainForm->PreviousView->trigger();
            QCOMPARE(DocumentNow(), views[i]);
        }
        QVERIFY(!MainForm->PreviousView->isEnabled());
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(MainForm->NextView->isEnabled());
            MainForm->NextView->trigger();
            QCOMPARE(DocumentNow(), views[i]);
        }
        QVERIFY(!MainForm->NextView->isEnabled());
        QVERIFY(!DocumentModified);
        QVERIFY(!MainForm->Undo->isEnabled());
    }

    void everyFinishedChangeOfTheViewLeavesOneViewBehind() {
        Drag(QPoint(50, 50), QPoint(80, 70));
        MainForm->ResetClick();
        SettingsForm->show();
        SettingsForm->Edit1->setText("2.5");
        SettingsForm->BtnSet->click();
        Wheel(QPoint(60, 60), 120);
        QCOMPARE(StepsBack(), 4);
    }

    void whatLeavesTheViewAsItWasLeavesNothing() {
        Press(Qt::LeftButton, QPoint(50, 50));
        Release(Qt::LeftButton, QPoint(50, 50));
        Drag(QPoint(10, 10), QPoint(10, 10), Qt::ShiftModifier);
        // A drag cancelled with the right button puts the view back.
        Press(Qt::LeftButton, QPoint(50, 50), Qt::ControlModifier);
        Move(QPoint(90, 20), Qt::LeftButton);
        Press(Qt::RightButton, QPoint(90, 20));
        Release(Qt::RightButton, QPoint(90, 20));
        Release(Qt::LeftButton, QPoint(90, 20));
        MainForm->ResetClick();
        QVERIFY(!MainForm->PreviousView->isEnabled());
    }

    void turnsOfTheWheelWithoutMovingThePointerAreOneZoom() {
        const QByteArray start = DocumentNow();
        Wheel(QPoint(40, 40), 120);
        Wheel(QPoint(40, 40), 120);
        Wheel(QPoint(40, 40), -60);
        const QByteArray zoomed = DocumentNow();
        Move(QPoint(90, 70));
        Wheel(QPoint(90, 70), 240);
        MainForm->PreviousView->trigger();
        QCOMPARE(DocumentNow(), zoomed);
        MainForm->PreviousView->trigger();
        QCOMPARE(DocumentNow(), start);
        QVERIFY(!MainForm->PreviousView->isEnabled());
    }

    void goingBackThenChangingTheViewDropsTheViewsAhead() {
        Drag(QPoint(50, 50), QPoint(80, 70));
        Drag(QPoint(50, 50), QPoint(20, 70));
        MainForm->PreviousView->trigger();
        QVERIFY(MainForm->NextView->isEnabled());
        Drag(QPoint(50, 50), QPoint(50, 10));
        QVERIFY(!MainForm->NextView->isEnabled());
        QCOMPARE(StepsBack(), 2);
    }

    void theMouseButtonsAndTheKeysGoBackAndForward() {
        const QByteArray start = DocumentNow();
        Drag(QPoint(50, 50), QPoint(80, 70));
        const QByteArray moved = DocumentNow();
        Press(Qt::BackButton, QPoint(30, 30));
        Release(Qt::BackButton, QPoint(30, 30));
        QCOMPARE(DocumentNow(), start);
        Press(Qt::ForwardButton, QPoint(30, 30));
        Release(Qt::ForwardButton, QPoint(30, 30));
        QCOMPARE(DocumentNow(), moved);

        QApplication::setActiveWindow(MainForm);
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QTest::keyClick(MainForm, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(DocumentNow(), start);
        QTest::keyClick(MainForm, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(DocumentNow(), moved);
    }

    void goingBackRefreshesThePlotSettings() {
        SettingsForm->show();
        Drag(QPoint(50, 50), QPoint(150, 50));
        MainForm->PreviousView->trigger();
        QCOMPARE(SettingsForm->Edit1->text(), QStringLiteral("0"));
    }

    void undoingThePlotSettingsGivesTheViewBackExactly() {
        const QByteArray start = DocumentNow();
        SettingsForm->show();
        SettingsForm->Edit3->setText("0.3");
        SettingsForm->Edit1->setText("-7.123456789");
        SettingsForm->BtnSet->click();
        const QByteArray set = DocumentNow();
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Plot Settings"));
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), start);
        QCOMPARE(SettingsForm->Edit3->text(), QStringLiteral("100"));
        MainForm->Redo->trigger();
        QCOMPARE(DocumentNow(), set);
        QVERIFY(!DocumentModified);
    }

    void newAndLoadForgetTheViews() {
        Drag(QPoint(50, 50), QPoint(80, 70));
        MainForm->NewClick();
        QVERIFY(!MainForm->PreviousView->isEnabled());
    }
};

QTEST_MAIN(ViewHistoryTest)
#include "tst_ViewHistory.moc"
